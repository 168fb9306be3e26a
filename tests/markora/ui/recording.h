#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace markora::test {

/// A picture of 3 bytes a pixel (blue, green, red), top row first.
struct BgrPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bgr;

    BgrPicture(int w, int h, std::uint8_t blue, std::uint8_t green, std::uint8_t red);
    /// Paints columns x0 ... x1 - 1 of rows y0 ... y1 - 1.
    void Fill(int x0, int y0, int x1, int y1, std::uint8_t blue, std::uint8_t green, std::uint8_t red);
};

/// Writes an uncompressed AVI of `frames` pictures; frame f is blue-grey (blue 150, green 100,
/// red 50: no pixel is redder than green) with whatever `paint(f, picture)` draws on it.
void WriteRecording(const std::filesystem::path& path, int frames, int width, int height,
                    const std::function<void(int, BgrPicture&)>& paint = {});

} // namespace markora::test
