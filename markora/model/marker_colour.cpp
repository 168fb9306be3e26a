/*
 * Turns a picture into marker scores, one per pixel, and converts the colour setting to and from
 * text. Red hands the picture itself on; a picked colour is scored by hue and saturation through a
 * table, and bright by subtracting a level measured from the same picture. These scores go into
 * the caller's buffer, which the returned view points into, so the buffer must outlive the view
 * and stay unchanged meanwhile. A click on a marker supplies the colour for the picked rule.
 */
#include "markora/model/marker_colour.h"

#include "common/parse_number.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace markora {
namespace {

// Below this brightness a pixel's hue is mostly noise.
constexpr int kDarkest = 40;
// Colours this far apart on the wheel of hue and saturation (1 = from grey to full colour)
// score 0.
constexpr double kReach = 0.8;
// The picked rule reads colours 5 bits a channel, through a table made once per colour.
constexpr int kBits = 5;

struct WheelPoint {
    double x = 0, y = 0;
};

// The colour's place on the hexagonal wheel of hue, at the distance of its saturation from
// the centre; its brightness left out.
WheelPoint OnWheel(double r, double g, double b)
{
    const double brightest = std::max({r, g, b});
    if (brightest <= 0)
        return {};
    // Dividing by the brightest channel cancels brightness: (200, 0, 0) and (100, 0, 0) both land
    // on (1, 0), while a grey lands on the centre.
    return {(2 * r - g - b) / (2 * brightest), (g - b) * std::sqrt(3.0) / (2 * brightest)};
}

std::uint8_t PickedScore(const WheelPoint& picked, int r, int g, int b)
{
    if (std::max({r, g, b}) < kDarkest)
        return 0;
    const WheelPoint p = OnWheel(r, g, b);
    const double distance = std::hypot(p.x - picked.x, p.y - picked.y);
    // Falls linearly with distance: 0.2 gives 255 × 0.75 = 191.25, stored as 191, and 0.8 or more
    // gives 0.
    return static_cast<std::uint8_t>(std::lround(255 * std::max(0.0, 1 - distance / kReach)));
}

// Refilled when the colour differs from the one this thread asked for last, so the contents behind
// the returned reference change with such a call.
const std::vector<std::uint8_t>& PickedTable(const MarkerColour& colour)
{
    thread_local MarkerColour madeFor{MarkerColour::Kind::Red};
    thread_local std::vector<std::uint8_t> table;
    if (table.empty() || !(madeFor == colour)) {
        const WheelPoint picked = OnWheel(colour.red, colour.green, colour.blue);
        constexpr int levels = 1 << kBits, step = 256 / levels;
        table.resize(static_cast<std::size_t>(levels) * levels * levels);
        // Each entry is scored at the middle of its step of 8: level 5 covers 40 to 47 and is
        // scored as 44, level 4 as 36, below kDarkest.
        for (int r = 0; r < levels; ++r)
            for (int g = 0; g < levels; ++g)
                for (int b = 0; b < levels; ++b)
                    table[static_cast<std::size_t>((r * levels + g) * levels + b)] =
                        PickedScore(picked, r * step + step / 2, g * step + step / 2, b * step + step / 2);
        madeFor = colour;
    }
    return table;
}

int Darkest(const std::uint8_t* p) { return std::min({p[0], p[1], p[2]}); }

// The picture's own brightness: the darkest channel that 95 % of the picture stays below,
// over every fourth pixel of every fourth row. A bright wall is the picture's own; markers,
// a thousandth of it, shine above.
int OwnBrightness(const BgraView& picture)
{
    std::array<long long, 256> counts{};
    long long all = 0;
    for (int y = 0; y < picture.height; y += 4)
        for (int x = 0; x < picture.width; x += 4, ++all)
            ++counts[static_cast<std::size_t>(Darkest(picture.pixels + y * picture.stride + static_cast<std::ptrdiff_t>(x) * 4))];
    long long below = 0;
    // Whole-number form of below / all >= 0.95: with 100 samples the level is reached at 95, as 95
    // × 20 = 100 × 19. A picture without pixels gives 0.
    for (int level = 0; level < 256; ++level)
        if ((below += counts[static_cast<std::size_t>(level)]) * 20 >= all * 19)
            return level;
    return 255;
}

} // namespace

BgraView ScorePicture(const BgraView& picture, const MarkerColour& colour, std::vector<std::uint8_t>& buffer)
{
    if (colour.kind == MarkerColour::Kind::Red)
        return picture;
    // Zero filling settles every byte but the red one written below. The buffer must not be the
    // storage `picture` points into, which would be overwritten before it is read.
    buffer.assign(static_cast<std::size_t>(picture.width) * picture.height * 4, 0);
    const std::vector<std::uint8_t>* table = colour.kind == MarkerColour::Kind::Picked ? &PickedTable(colour) : nullptr;
    const int level = table ? 0 : OwnBrightness(picture);
    for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t* from = picture.pixels + y * picture.stride;
        std::uint8_t* to = buffer.data() + static_cast<std::size_t>(y) * picture.width * 4;
        // The index must match the one PickedTable fills: red 200, green 16, blue 0 become 25, 2,
        // 0, hence (25 × 32 + 2) × 32 + 0 = 25664.
        for (int x = 0; x < picture.width; ++x, from += 4, to += 4)
            to[2] = table ? (*table)[static_cast<std::size_t>((from[2] >> (8 - kBits) << kBits | from[1] >> (8 - kBits)) << kBits
                                                              | from[0] >> (8 - kBits))]
                          : static_cast<std::uint8_t>(std::max(0, Darkest(from) - level));
    }
    return {buffer.data(), picture.width, picture.height, static_cast<std::ptrdiff_t>(picture.width) * 4};
}

std::optional<MarkerColour> ColourAtMarker(const BgraView& picture, int x, int y)
{
    constexpr int kReachPixels = 5, kLeastChroma = 40;
    auto at = [&picture](int px, int py) { return picture.pixels + py * picture.stride + static_cast<std::ptrdiff_t>(px) * 4; };
    auto chroma = [](const std::uint8_t* p) { return std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}); };
    // Starting one below the least chroma lets a pixel of exactly 40 count; of equal ones the
    // first in row order wins.
    int bestX = -1, bestY = -1, best = kLeastChroma - 1;
    for (int py = std::max(0, y - kReachPixels); py <= std::min(picture.height - 1, y + kReachPixels); ++py)
        for (int px = std::max(0, x - kReachPixels); px <= std::min(picture.width - 1, x + kReachPixels); ++px)
            if ((px - x) * (px - x) + (py - y) * (py - y) <= kReachPixels * kReachPixels && chroma(at(px, py)) > best) {
                best = chroma(at(px, py));
                bestX = px;
                bestY = py;
            }
    if (bestX < 0)
        return std::nullopt;
    std::array<int, 3> sum{};
    int count = 0;
    for (int py = std::max(0, bestY - 1); py <= std::min(picture.height - 1, bestY + 1); ++py)
        for (int px = std::max(0, bestX - 1); px <= std::min(picture.width - 1, bestX + 1); ++px, ++count)
            for (int c = 0; c < 3; ++c)
                sum[c] += at(px, py)[c];
    // Adding half the count rounds to nearest: a sum of 104 over 9 pixels gives 108 / 9 = 12. At
    // the picture's edge count is smaller, but the best pixel itself keeps it above 0.
    auto mean = [&](int c) { return static_cast<std::uint8_t>((sum[c] + count / 2) / count); };
    return MarkerColour::Picked(mean(2), mean(1), mean(0));
}

std::string MarkerColourText(const MarkerColour& colour)
{
    switch (colour.kind) {
    case MarkerColour::Kind::Red: return "red";
    case MarkerColour::Kind::Bright: return "bright";
    case MarkerColour::Kind::Picked: break;
    }
    return "pick:" + std::to_string(colour.red) + "," + std::to_string(colour.green) + "," + std::to_string(colour.blue);
}

std::optional<MarkerColour> ParseMarkerColour(std::string_view text)
{
    if (text == "red")
        return MarkerColour{};
    if (text == "bright")
        return MarkerColour{MarkerColour::Kind::Bright};
    constexpr std::string_view kPick = "pick:";
    if (!text.starts_with(kPick))
        return std::nullopt;
    text.remove_prefix(kPick.size());
    std::array<std::uint8_t, 3> rgb{};
    for (std::size_t i = 0; i < rgb.size(); ++i) {
        // The last number takes all the text left; the first two need a comma after them.
        const std::size_t comma = i + 1 < rgb.size() ? text.find(',') : text.size();
        if (comma == std::string_view::npos)
            return std::nullopt;
        const auto value = common::ParseNumber<int>(text.substr(0, comma), {.plusSign = false});
        if (!value || *value < 0 || *value > 255)
            return std::nullopt;
        rgb[i] = static_cast<std::uint8_t>(*value);
        // After the last number `comma` equals the size, and substr(comma + 1) would throw.
        text = i + 1 < rgb.size() ? text.substr(comma + 1) : std::string_view();
    }
    return MarkerColour::Picked(rgb[0], rgb[1], rgb[2]);
}

} // namespace markora
