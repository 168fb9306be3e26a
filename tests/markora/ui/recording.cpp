#include "recording.h"

namespace markora::test {

void WriteRecording(const std::filesystem::path& path, int frames, int width, int height,
                    const std::function<void(int, Picture&)>& paint)
{
    aviwriter::Options options;
    options.width = width;
    options.height = height;
    WriteAvi(path, options, frames, [&](int f) {
        Picture picture(width, height, 150, 100, 50);
        if (paint)
            paint(f, picture);
        return picture;
    });
}

} // namespace markora::test
