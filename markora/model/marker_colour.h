#pragma once

#include "markora/model/red_blob_finder.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace markora {

/// What colour robust detection takes for a marker's. Each rule gives every pixel a score
/// 0 … 255, the marker threshold applying to it as it does to the red excess:
/// - red: the red excess (RedExcess);
/// - picked: how near the pixel's hue and saturation are to those of a colour picked from a
///   marker (green, blue, yellow stickers), brightness left out so shade and light matter not;
/// - bright: how far the pixel's darkest channel is above the picture's own, the level 95 % of
///   the picture stays below (retro-reflective markers under a light on the camera are white and
///   brighter than anything else).
struct MarkerColour {
    enum class Kind { Red, Picked, Bright };
    Kind kind = Kind::Red;
    std::uint8_t red = 0, green = 0, blue = 0; ///< the picked colour

    static MarkerColour Picked(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
    {
        return {Kind::Picked, red, green, blue};
    }

    bool operator==(const MarkerColour&) const = default;
};

/// The picture whose red excess is each pixel's score under `colour`: `picture` itself for red;
/// for the others `buffer` filled with pixels of red = the score and green = blue = 0, so the
/// blob finder, the threshold histogram and a click's threshold read the score unchanged.
BgraView ScorePicture(const BgraView& picture, const MarkerColour& colour, std::vector<std::uint8_t>& buffer);

/// The colour of the marker a click at (x, y) is on, for the picked rule: the mean of the 3 × 3
/// pixels around the most colourful pixel within 5 pixels of the click. None where nothing
/// there has a colour of its own (grey, white or dark: a white marker wants the bright rule).
std::optional<MarkerColour> ColourAtMarker(const BgraView& picture, int x, int y);

/// "red", "pick:R,G,B" or "bright", as the sidecar and the command line write it.
std::string MarkerColourText(const MarkerColour& colour);
/// The colour of such a text; none for anything else.
std::optional<MarkerColour> ParseMarkerColour(std::string_view text);

} // namespace markora
