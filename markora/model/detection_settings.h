#pragma once

#include "markora/model/key_value_file.h"
#include "markora/model/marker_colour.h"
#include "markora/model/red_blob_finder.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace markora {

/// How Segmentation finds markers. Off (the default), a marker pixel is one whose red exceeds
/// its green, as always. On, it is one whose red exceeds both green and blue by the threshold,
/// and only blobs of a marker's size and shape count; with a marker colour other than red, the
/// pixel's score under that colour takes the red excess's place.
struct DetectionSettings {
    bool robust = false;
    std::optional<int> threshold;  ///< set by hand (1 … 255); found per recording without
    int minArea = BlobRule{}.minArea;
    int maxArea = BlobRule{}.maxArea;
    double minRoundness = BlobRule{}.minRoundness;
    std::optional<PixelRect> roi;
    /// Per stream (1, 2): areas whose blobs are no markers (a lamp, a sign).
    std::array<std::vector<PixelRect>, 2> ignore;
    MarkerColour colour = {};

    /// The blob rule of stream n (1 or 2) with `threshold` as the marker threshold.
    BlobRule Rule(int threshold, int n) const;

    bool operator==(const DetectionSettings&) const = default;
};

/// "X,Y,W,H" with x, y ≥ 0 and width, height ≥ 1; false for anything else.
bool ParsePixelRect(std::string_view text, PixelRect& rect);

/// Puts the settings' keys (robust, threshold, min_area, max_area, min_roundness, roi,
/// ignore1 and ignore2: "none" or rectangles "X,Y,W,H" joined by ';', and marker_colour unless
/// red) into
/// `values`, leaving every other key as it was.
void StoreDetection(const DetectionSettings& settings, KeyValues& values);

/// Reads the settings' keys from `values`: keys that are absent keep their defaults, and
/// without any of them `settings` stays as it was. An empty string on success; otherwise what
/// is wrong, naming the key, and `settings` is left as it was.
std::string LoadDetection(const KeyValues& values, DetectionSettings& settings);

} // namespace markora
