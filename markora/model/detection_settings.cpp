/*
 * Turns detection settings into the text values of a key-value map and back, and builds the blob
 * rule for one stream. StoreDetection and LoadDetection mirror each other key by key, so a change
 * to how one writes a value needs the matching change in the other. Loading fills a fresh settings
 * object and hands it to the caller only once each check has passed.
 */
#include "markora/model/detection_settings.h"

#include "common/format_fixed.h"
#include "common/parse_number.h"

#include <charconv>
#include <string_view>

namespace markora {
namespace {

// Serves only to tell whether a map holds any setting at all. LoadDetection spells the keys out
// again in its branches, so a new key belongs in both places; one missing here would be skipped
// when it stands alone.
constexpr std::string_view kKeys[] = {"robust", "threshold", "min_area", "max_area", "min_roundness", "roi", "ignore1", "ignore2",
                                       "marker_colour"};

/// The settings' numbers: no '+'; reals as std::from_chars reads them.
constexpr common::NumberSyntax kSetting{.plusSign = false, .infinityAndNan = true};

std::string RectText(const PixelRect& r)
{
    return std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.width) + "," + std::to_string(r.height);
}

// "none" gives an empty list. A trailing ';' or an empty text fails, because the empty piece is no
// rectangle. After a failure `rects` keeps the rectangles read before the bad one.
bool ParseRects(std::string_view text, std::vector<PixelRect>& rects)
{
    rects.clear();
    if (text == "none")
        return true;
    for (;;) {
        const std::size_t end = text.find(';');
        PixelRect rect;
        if (!ParsePixelRect(text.substr(0, end), rect))
            return false;
        rects.push_back(rect);
        if (end == std::string_view::npos)
            return true;
        text = text.substr(end + 1);
    }
}

// Two decimals, as the dialog shows it; a finer value (typed into the file) in the shortest form
// that reads back the same, so a save keeps what was loaded.
std::string FormatRoundness(double roundness)
{
    // 0.5 becomes "0.50", which reads back equal and is kept; 0.625 does not survive two decimals
    // and falls through to the shortest form.
    if (std::string text = common::FormatFixed(roundness, 2); common::ParseNumber<double>(text, kSetting) == roundness)
        return text;
    // The shortest form of a double fits well within 32 characters. std::to_chars writes no
    // terminator, so the string is built from the range it returns.
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, roundness).ptr);
}

} // namespace

bool ParsePixelRect(std::string_view text, PixelRect& rect)
{
    // Fields are written as they are read, so `rect` may be partly changed when the result is
    // false.
    int* fields[] = {&rect.x, &rect.y, &rect.width, &rect.height};
    for (std::size_t i = 0; i < 4; ++i) {
        // The fourth field takes all the text that is left, so in "1,2,3,4,5" it is "4,5" and not
        // just "4".
        const std::size_t comma = i < 3 ? text.find(',') : text.size();
        const auto value = comma == std::string_view::npos ? std::nullopt : common::ParseNumber<int>(text.substr(0, comma), kSetting);
        if (!value)
            return false;
        *fields[i] = *value;
        text = i < 3 ? text.substr(comma + 1) : std::string_view();
    }
    return rect.x >= 0 && rect.y >= 0 && rect.width >= 1 && rect.height >= 1;
}

BlobRule DetectionSettings::Rule(int threshold, int n) const
{
    // Stream 1 uses ignore[0]. With n = 0 the index wraps to a huge value, so at() throws
    // std::out_of_range for it just as for n = 3.
    return {.threshold = threshold, .minArea = minArea, .maxArea = maxArea, .minRoundness = minRoundness, .roi = roi,
            .ignore = ignore.at(static_cast<std::size_t>(n - 1))};
}

void StoreDetection(const DetectionSettings& s, KeyValues& values)
{
    // The keys up to roi are written even at their defaults, which overwrites whatever value the
    // map held before.
    values["robust"] = s.robust ? "1" : "0";
    values["threshold"] = s.threshold ? std::to_string(*s.threshold) : "auto";
    values["min_area"] = std::to_string(s.minArea);
    values["max_area"] = std::to_string(s.maxArea);
    // Written with a point whatever the user's locale, so the reader (and other machines) read it back.
    values["min_roundness"] = FormatRoundness(s.minRoundness);
    values["roi"] = s.roi ? RectText(*s.roi) : "none";
    for (std::size_t n = 0; n < 2; ++n) {
        std::string areas;
        for (const PixelRect& r : s.ignore[n])
            areas += (areas.empty() ? "" : ";") + RectText(r);
        // Without areas the key goes, so a sidecar of settings without them reads as before.
        const std::string key = "ignore" + std::to_string(n + 1);
        if (areas.empty())
            values.erase(key);
        else
            values[key] = areas;
    }
    // Red needs no key, so sidecars of red markers stay as they were.
    if (s.colour == MarkerColour{})
        values.erase("marker_colour");
    else
        values["marker_colour"] = MarkerColourText(s.colour);
}

std::string LoadDetection(const KeyValues& values, DetectionSettings& settings)
{
    bool any = false;
    for (std::string_view key : kKeys)
        any = any || values.contains(key);
    // Without this return, a map with none of the keys would reset the caller's settings to the
    // defaults that `loaded` starts with.
    if (!any)
        return {};
    DetectionSettings loaded;
    auto bad = [](std::string_view key, const std::string& value) {
        return std::string(key) + "=" + value + " is not a valid detection setting";
    };
    // A key that matches no branch is passed over without an error, since the map also carries
    // other keys.
    for (const auto& [key, value] : values) {
        if (key == "robust") {
            if (value != "0" && value != "1")
                return bad(key, value);
            loaded.robust = value == "1";
        } else if (key == "threshold") {
            const auto t = common::ParseNumber<int>(value, kSetting);
            if (value == "auto")
                loaded.threshold.reset();
            else if (t && *t >= 1 && *t <= 255)
                loaded.threshold = *t;
            else
                return bad(key, value);
        } else if (key == "min_area" || key == "max_area") {
            const auto area = common::ParseNumber<int>(value, kSetting);
            if (!area || *area < 1)
                return bad(key, value);
            (key == "min_area" ? loaded.minArea : loaded.maxArea) = *area;
        } else if (key == "min_roundness") {
            const auto r = common::ParseNumber<double>(value, kSetting);
            // Every comparison with nan is false, so the range test is negated as a whole; testing
            // for below 0 or above 1 would let nan through.
            if (!r || !(*r >= 0 && *r <= 1))  // nan is no roundness
                return bad(key, value);
            loaded.minRoundness = *r;
        } else if (key == "roi") {
            PixelRect rect;
            if (value == "none")
                loaded.roi.reset();
            else if (ParsePixelRect(value, rect))
                loaded.roi = rect;
            else
                return bad(key, value);
        } else if (key == "ignore1" || key == "ignore2") {
            if (!ParseRects(value, loaded.ignore[key == "ignore1" ? 0 : 1]))
                return bad(key, value);
        } else if (key == "marker_colour") {
            const std::optional<MarkerColour> colour = ParseMarkerColour(value);
            if (!colour)
                return bad(key, value);
            loaded.colour = *colour;
        }
    }
    // Checked after the loop because either limit may be absent, in which case the other is
    // compared with its default.
    if (loaded.minArea > loaded.maxArea)
        return "min_area=" + std::to_string(loaded.minArea) + " is above max_area=" + std::to_string(loaded.maxArea);
    settings = loaded;
    return {};
}

} // namespace markora
