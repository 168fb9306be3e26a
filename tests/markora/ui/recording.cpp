#include "recording.h"

#include "tools/aviwriter/avi_writer.h"

namespace markora::test {

BgrPicture::BgrPicture(int w, int h, std::uint8_t blue, std::uint8_t green, std::uint8_t red)
    : width(w), height(h), bgr(std::size_t(w) * h * 3)
{
    Fill(0, 0, w, h, blue, green, red);
}

void BgrPicture::Fill(int x0, int y0, int x1, int y1, std::uint8_t blue, std::uint8_t green, std::uint8_t red)
{
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            std::uint8_t* p = &bgr[(std::size_t(y) * width + x) * 3];
            p[0] = blue;
            p[1] = green;
            p[2] = red;
        }
    }
}

void WriteRecording(const std::filesystem::path& path, int frames, int width, int height,
                    const std::function<void(int, BgrPicture&)>& paint)
{
    aviwriter::Options options;
    options.width = width;
    options.height = height;
    aviwriter::AviWriter writer(path, options);
    for (int f = 0; f < frames; ++f) {
        BgrPicture picture(width, height, 150, 100, 50);
        if (paint)
            paint(f, picture);
        writer.WriteFrame(picture.bgr);
    }
    writer.Finish();
}

} // namespace markora::test
