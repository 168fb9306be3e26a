#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace markora {

/// A picture as the decoder delivers it: `width` × `height` pixels of 4 bytes (blue, green,
/// red, unused), rows `stride` bytes apart, top row first.
struct BgraView {
    const std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;
};

/// A rectangle of pixels: columns x … x + width − 1, rows y … y + height − 1.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
    bool Holds(double px, double py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

/// Red minus the larger of green and blue, 0 when not positive: how much redder than
/// everything else a pixel is. Skin, wood and beige walls are redder than green, a red marker
/// is redder by far.
inline int RedExcess(const std::uint8_t* bgra)
{
    const int other = bgra[1] > bgra[0] ? bgra[1] : bgra[0];
    return bgra[2] > other ? bgra[2] - other : 0;
}

/// Which pixels make marker blobs and which blobs count as markers.
struct BlobRule {
    int threshold = 1;           ///< a marker pixel has a red excess of at least this (1 … 255)
    int minArea = 5;             ///< pixels
    int maxArea = 5000;          ///< pixels
    double minRoundness = 0.5;   ///< 0 … 1, see RedBlob::roundness
    std::optional<PixelRect> roi; ///< only pixels inside it; the whole picture without
    std::vector<PixelRect> ignore; ///< a blob whose centre lies in one of these is no marker
};

/// One 8-connected blob of marker pixels.
struct RedBlob {
    double x = 0;        ///< centre weighted by the red excess, sub-pixel
    double y = 0;
    int area = 0;        ///< pixels
    /// 1 for a filled disc; less for an elongated blob (the ratio of its second moments' axes)
    /// and for a ragged or hollow one (its area against that of the ellipse of equal moments).
    /// A marker smeared along its motion counts as round when it is filled (see RedBlobFinder).
    double roundness = 0;
    int peak = 0;        ///< highest red value
    int firstX = 0;      ///< its first pixel in scan order
    int firstY = 0;
};

/// How many times longer than wide a blurred marker's streak may be.
inline constexpr double kMostStreak = 6;

/// Finds the blobs of marker pixels of one picture, band of rows by band of rows, so it can
/// take rows wherever a decoder delivers them: rows must come in order from the top.
class RedBlobFinder {
public:
    explicit RedBlobFinder(const BlobRule& rule);

    /// Scans rows first … end − 1 of `picture` (clipped to the picture and the region).
    void AddRows(const BgraView& picture, int first, int end);
    /// The blobs that pass the area and roundness filters and lie outside the areas to ignore,
    /// in the order their first pixels are met from the top; starts over for the next picture.
    /// A symmetric streak up to kMostStreak times as long as wide is a marker blurred along its
    /// motion: it counts as round as it is filled, and its centre is the streak's centre.
    std::vector<RedBlob> Finish();

    /// All rows of `picture` at once.
    static std::vector<RedBlob> Find(const BgraView& picture, const BlobRule& rule);

private:
    struct Run {
        int x0, x1; // columns x0 … x1 − 1
        int y;
        int component;
    };
    struct Moments {
        double w = 0, wx = 0, wy = 0;
        double n = 0, sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
        double sxxx = 0, sxxy = 0, sxyy = 0, syyy = 0;
        int peak = 0;
    };

    /// Whether the pixels (central second moments cxx, cyy, cxy) lie alike on both sides of
    /// each axis of their ellipse.
    static bool Symmetric(const Moments& s, double mx, double my, double cxx, double cyy, double cxy);
    int Root(int c);
    void Join(int a, int b);

    BlobRule m_rule;
    int m_nextRow = 0;
    std::vector<Run> m_runs;            // every run so far, in scan order
    std::size_t m_previousRow = 0;      // index of the first run of row m_lastY
    int m_lastY = -2;                   // the last row that had runs
    std::vector<int> m_parent;          // union-find over components
    std::vector<Moments> m_moments;     // per run
};

} // namespace markora
