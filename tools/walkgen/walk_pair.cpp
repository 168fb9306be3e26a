/*
 * Turns one set of walk settings into files on disk: for each of two cameras it builds a scene,
 * renders it frame by frame into an encoder, then writes the marker truth and the event truth
 * beside the recording. The path functions also serve callers, who can find the files by asking
 * with the same folder, camera and format. The cameras are handled one after the other and nothing
 * here removes files, so a failure part way leaves the earlier ones in the folder.
 */
#include "tools/walkgen/walk_pair.h"

#include "tools/walkgen/gait_event_truth.h"
#include "tools/walkgen/truth_csv.h"

#include <stdexcept>
#include <vector>

namespace walkgen {

std::filesystem::path RecordingPath(const std::filesystem::path& folder, int camera, aviwriter::FileFormat format)
{
    // Indexed by the numeric value of the format, so the order must follow the enumerators of
    // FileFormat. Camera 2 with format value 1 gives walk2.mp4.
    const char* extensions[] = {".avi", ".mp4", ".mov", ".mkv"};
    return folder / ("walk" + std::to_string(camera) + extensions[static_cast<int>(format)]);
}

std::filesystem::path TruthPath(const std::filesystem::path& folder, int camera)
{
    return folder / ("walk" + std::to_string(camera) + "_truth.csv");
}

std::filesystem::path EventTruthPath(const std::filesystem::path& folder, int camera)
{
    return folder / ("walk" + std::to_string(camera) + "_events.csv");
}

namespace {

aviwriter::Options EncoderOptions(Encoding encoding)
{
    aviwriter::Options options;
    switch (encoding) {
    case Encoding::Raw: options.codec = aviwriter::Codec::RawBgr24; break;
    case Encoding::Mjpeg:
        // Full-resolution chroma at high quality: subsampled chroma smears red into fringe blobs.
        options.codec = aviwriter::Codec::Mjpeg;
        options.mjpegQuality = 1;
        options.mjpegChroma444 = true;
        break;
    case Encoding::Mjpeg420:
        // A webcam's: good, not the best, quality and half-resolution chroma.
        options.codec = aviwriter::Codec::Mjpeg;
        // A lower number means better quality here, so 3 is a step below the 1 above. The chroma
        // flag keeps its default.
        options.mjpegQuality = 3;
        break;
    case Encoding::Mpeg4: options.codec = aviwriter::Codec::Mpeg4; break;
    case Encoding::H264: options.codec = aviwriter::Codec::H264; break;
    case Encoding::Hevc: options.codec = aviwriter::Codec::Hevc; break;
    }
    return options;
}

Encoding SampleEncoding(aviwriter::Codec codec)
{
    switch (codec) {
    case aviwriter::Codec::RawBgr24: return Encoding::Raw;
    case aviwriter::Codec::Mjpeg: return Encoding::Mjpeg;
    case aviwriter::Codec::Mpeg4: return Encoding::Mpeg4;
    case aviwriter::Codec::H264: return Encoding::H264;
    case aviwriter::Codec::Hevc: return Encoding::Hevc;
    }
    // Reached only by a value that matches no case above; raw is the fallback.
    return Encoding::Raw;
}

} // namespace

void WriteWalkPair(const std::filesystem::path& folder, const WalkSettings& settings, aviwriter::Codec codec)
{
    WriteWalkPair(folder, settings, SampleEncoding(codec));
}

void WriteWalkPair(const std::filesystem::path& folder, const WalkSettings& settings, Encoding encoding,
                   const FileKind& kind)
{
    std::filesystem::create_directories(folder);
    aviwriter::Options options = EncoderOptions(encoding);
    // The size comes from the same settings the scene renders with, so each frame's buffer fits
    // what the encoder expects.
    options.width = settings.width;
    options.height = settings.height;
    options.framesPerSecond = settings.fps;
    options.h264Crf = settings.h264Crf;
    options.format = kind.format;
    options.rotation = kind.rotation;
    options.variableRate = kind.variableRate;
    for (int camera = 1; camera <= 2; ++camera) {
        const WalkScene scene(settings, camera);
        aviwriter::AviWriter writer(RecordingPath(folder, camera, kind.format), options);
        // One buffer serves the whole recording; Render replaces its contents for each frame.
        std::vector<std::uint8_t> bgr;
        for (int f = 0; f < settings.frames; ++f) {
            scene.Render(f, bgr);
            writer.WriteFrame(bgr);
        }
        // Closes the recording before its truth files are written, so an exception from the writer
        // leaves this camera without them.
        writer.Finish();
        if (const std::string error = WriteTruthCsv(scene, settings.frames, TruthPath(folder, camera)); !error.empty())
            throw std::runtime_error(error);
        if (const std::string error = WriteEventTruthCsv(settings, camera, EventTruthPath(folder, camera)); !error.empty())
            throw std::runtime_error(error);
    }
}

} // namespace walkgen
