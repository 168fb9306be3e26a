/*
 * Feeds one generator of plain coloured frames either to an AVI file on disk or to an in-memory
 * source, so both carry the same pictures for the same arguments.
 */
#include "recording.h"

#include "markora/model/memory_frame_source.h"

namespace markora::test {
namespace {

std::function<Picture(int)> Pictures(int width, int height, const std::function<void(int, Picture&)>& paint)
{
    // Capturing by value copies paint as well, so the generator still works after the caller's
    // function object is gone.
    return [=](int f) {
        Picture picture(width, height, 150, 100, 50);
        if (paint)
            paint(f, picture);
        return picture;
    };
}

} // namespace

void WriteRecording(const std::filesystem::path& path, int frames, int width, int height,
                    const std::function<void(int, Picture&)>& paint, aviwriter::Options options)
{
    options.width = width;
    options.height = height;
    WriteAvi(path, options, frames, Pictures(width, height, paint));
}

std::unique_ptr<CFrameSource> RecordingSource(int frames, int width, int height,
                                              const std::function<void(int, Picture&)>& paint)
{
    return MemorySourceOf(frames, Pictures(width, height, paint));
}

} // namespace markora::test
