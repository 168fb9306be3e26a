#pragma once

#include "markora/model/frame_image.h"
#include "tools/aviwriter/avi_writer.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <vector>

namespace markora::test {

/// A BGR picture (3 bytes a pixel, top row first).
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bgr;

    Picture(int w, int h, std::uint8_t blue = 0, std::uint8_t green = 0, std::uint8_t red = 0);
    void Set(int x, int y, std::uint8_t blue, std::uint8_t green, std::uint8_t red);
    void Fill(int x0, int y0, int x1, int y1, std::uint8_t blue, std::uint8_t green, std::uint8_t red);
};

/// A picture that carries `number` (0 … 255) as eight black or white squares along its top, on a
/// grey background that drifts with the number; readable back after lossy compression.
Picture NumberedPicture(int width, int height, int number);
/// The number NumberedPicture drew, read from a decoded frame.
int ReadNumber(const CFrameImage& image);

/// Writes `count` pictures made by `picture(f)` to an AVI file.
void WriteAvi(const std::filesystem::path& path, const aviwriter::Options& options, int count,
              const std::function<Picture(int)>& picture);

/// An AVI of `count` numbered pictures.
void WriteNumberedAvi(const std::filesystem::path& path, const aviwriter::Options& options, int count);

/// One encoding of a table of codec cases, printed by its name.
struct CodecCase {
    const char* name;
    aviwriter::Options options;
};

inline void PrintTo(const CodecCase& c, std::ostream* os)
{
    *os << c.name;
}

} // namespace markora::test
