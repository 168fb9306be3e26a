#include "tools/walkgen/walk_pair.h"

#include "tools/walkgen/gait_event_truth.h"
#include "tools/walkgen/truth_csv.h"

#include <stdexcept>
#include <vector>

namespace walkgen {

std::filesystem::path RecordingPath(const std::filesystem::path& folder, int camera)
{
    return folder / ("walk" + std::to_string(camera) + ".avi");
}

std::filesystem::path TruthPath(const std::filesystem::path& folder, int camera)
{
    return folder / ("walk" + std::to_string(camera) + "_truth.csv");
}

std::filesystem::path EventTruthPath(const std::filesystem::path& folder, int camera)
{
    return folder / ("walk" + std::to_string(camera) + "_events.csv");
}

void WriteWalkPair(const std::filesystem::path& folder, const WalkSettings& settings, aviwriter::Codec codec)
{
    std::filesystem::create_directories(folder);
    aviwriter::Options options;
    options.codec = codec;
    options.width = settings.width;
    options.height = settings.height;
    options.framesPerSecond = settings.fps;
    // Full-resolution chroma at high quality: subsampled chroma smears red into fringe blobs.
    options.mjpegQuality = 1;
    options.mjpegChroma444 = true;
    for (int camera = 1; camera <= 2; ++camera) {
        const WalkScene scene(settings, camera);
        aviwriter::AviWriter writer(RecordingPath(folder, camera), options);
        std::vector<std::uint8_t> bgr;
        for (int f = 0; f < settings.frames; ++f) {
            scene.Render(f, bgr);
            writer.WriteFrame(bgr);
        }
        writer.Finish();
        if (const std::string error = WriteTruthCsv(scene, settings.frames, TruthPath(folder, camera)); !error.empty())
            throw std::runtime_error(error);
        if (const std::string error = WriteEventTruthCsv(settings, camera, EventTruthPath(folder, camera)); !error.empty())
            throw std::runtime_error(error);
    }
}

} // namespace walkgen
