/*
 * Makes AVI files whose frames can be told apart after decoding. A frame number is drawn as black
 * and white squares along the top of a picture, the pictures go one by one to the AVI writer, and
 * ReadNumber gets the number back from a decoded frame. Drawing and reading must agree on the
 * square size, which both derive from the width.
 */
#include "avi_fixtures.h"

#include <algorithm>

namespace markora::test {

namespace {
// Eight squares carry 0 to 255; a higher number would read back without its upper bits.
constexpr int kBits = 8;
}

Picture::Picture(int w, int h, std::uint8_t blue, std::uint8_t green, std::uint8_t red)
    : width(w), height(h), bgr(static_cast<std::size_t>(w) * h * 3)
{
    Fill(0, 0, w, h, blue, green, red);
}

void Picture::Set(int x, int y, std::uint8_t blue, std::uint8_t green, std::uint8_t red)
{
    std::uint8_t* p = &bgr[(static_cast<std::size_t>(y) * width + x) * 3];
    p[0] = blue;
    p[1] = green;
    p[2] = red;
}

void Picture::Fill(int x0, int y0, int x1, int y1, std::uint8_t blue, std::uint8_t green, std::uint8_t red)
{
    // Clipped to the picture: a numbered square can be taller than a short picture.
    for (int y = std::max(y0, 0); y < std::min(y1, height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, width); ++x)
            Set(x, y, blue, green, red);
}

Picture NumberedPicture(int width, int height, int number)
{
    // The grey stays within 60 to 179; number 20 gives 60 + 140 % 120 = 80.
    const auto grey = static_cast<std::uint8_t>(60 + (number * 7) % 120);
    Picture p(width, height, grey, grey, grey);
    const int square = width / kBits;
    for (int bit = 0; bit < kBits; ++bit) {
        // The lowest bit is leftmost: number 5 turns squares 0 and 2 white.
        const std::uint8_t v = (number >> bit) & 1 ? 255 : 0;
        p.Fill(bit * square, 0, (bit + 1) * square, square, v, v, v);
    }
    return p;
}

int ReadNumber(const CFrameImage& image)
{
    const int square = image.Width() / kBits;
    int number = 0;
    for (int bit = 0; bit < kBits; ++bit) {
        // Sampling the middle of a square keeps clear of edges that lossy compression blurs.
        const int x = bit * square + square / 2;
        const int y = square / 2;
        const std::uint8_t green = image.pixels.at((static_cast<std::size_t>(y) * image.Width() + x) * 4 + 1);
        if (green > 128)
            number |= 1 << bit;
    }
    return number;
}

void WriteAvi(const std::filesystem::path& path, const aviwriter::Options& options, int count,
              const std::function<Picture(int)>& picture)
{
    aviwriter::AviWriter writer(path, options);
    for (int f = 0; f < count; ++f)
        writer.WriteFrame(picture(f).bgr);
    // Called once after the last frame, to complete the file.
    writer.Finish();
}

void WriteNumberedAvi(const std::filesystem::path& path, const aviwriter::Options& options, int count)
{
    WriteAvi(path, options, count, [&](int f) { return NumberedPicture(options.width, options.height, f); });
}

} // namespace markora::test
