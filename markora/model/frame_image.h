#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace markora {

class CMarkerList;

/// The eleven fields of a Windows BITMAPINFOHEADER, as the decoder describes a frame.
struct BitmapInfoHeader {
    std::uint32_t biSize = 0;
    std::int32_t biWidth = 0;
    std::int32_t biHeight = 0;
    std::uint16_t biPlanes = 0;
    std::uint16_t biBitCount = 0;
    std::uint32_t biCompression = 0;
    std::uint32_t biSizeImage = 0;
    std::int32_t biXPelsPerMeter = 0;
    std::int32_t biYPelsPerMeter = 0;
    std::uint32_t biClrUsed = 0;
    std::uint32_t biClrImportant = 0;

    bool operator==(const BitmapInfoHeader&) const = default;
};

/// Counter [c][v]: pixels whose channel c (0 blue, 1 green, 2 red) has the value v.
using ColourHistograms = std::array<std::array<std::uint32_t, 256>, 3>;

/// One decoded frame: W × H pixels of 4 bytes (blue, green, red, 0), top row first.
class CFrameImage {
public:
    BitmapInfoHeader header;
    std::vector<std::uint8_t> pixels; ///< empty until the first decode
    ColourHistograms histograms{};

    int Width() const { return header.biWidth; }
    int Height() const { return header.biHeight; }

    /// Takes over header, pixels and histograms of `other` (used when the frame window moves).
    void CopyFrom(const CFrameImage& other);

    /// Replaces `list` with one NOT ASSIGNED marker per red blob of this picture, in the order
    /// the blobs are first met from the top, each on its blob's first reddest pixel.
    /// Throws std::invalid_argument when the pixels do not fill the header's size.
    void Segment(CMarkerList& list) const;

    bool operator==(const CFrameImage&) const = default;
};

} // namespace markora
