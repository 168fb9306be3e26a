#include "markora/model/detection_settings.h"

#include "common/format_fixed.h"
#include "common/parse_number.h"

#include <string_view>

namespace markora {
namespace {

constexpr std::string_view kKeys[] = {"robust", "threshold", "min_area", "max_area", "min_roundness", "roi", "marker_colour"};

/// The settings' numbers: no '+'; reals as std::from_chars reads them.
constexpr common::NumberSyntax kSetting{.plusSign = false, .infinityAndNan = true};

bool ParseRect(std::string_view text, PixelRect& rect)
{
    int* fields[] = {&rect.x, &rect.y, &rect.width, &rect.height};
    for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t comma = i < 3 ? text.find(',') : text.size();
        const auto value = comma == std::string_view::npos ? std::nullopt : common::ParseNumber<int>(text.substr(0, comma), kSetting);
        if (!value)
            return false;
        *fields[i] = *value;
        text = i < 3 ? text.substr(comma + 1) : std::string_view();
    }
    return rect.x >= 0 && rect.y >= 0 && rect.width >= 1 && rect.height >= 1;
}

} // namespace

BlobRule DetectionSettings::Rule(int threshold) const
{
    return {.threshold = threshold, .minArea = minArea, .maxArea = maxArea, .minRoundness = minRoundness, .roi = roi};
}

void StoreDetection(const DetectionSettings& s, KeyValues& values)
{
    values["robust"] = s.robust ? "1" : "0";
    values["threshold"] = s.threshold ? std::to_string(*s.threshold) : "auto";
    values["min_area"] = std::to_string(s.minArea);
    values["max_area"] = std::to_string(s.maxArea);
    // Written with a point whatever the user's locale, so the reader (and other machines) read it back.
    values["min_roundness"] = common::FormatFixed(s.minRoundness, 2);
    values["roi"] = s.roi ? std::to_string(s.roi->x) + "," + std::to_string(s.roi->y) + "," + std::to_string(s.roi->width)
                                + "," + std::to_string(s.roi->height)
                          : "none";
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
    if (!any)
        return {};
    DetectionSettings loaded;
    auto bad = [](std::string_view key, const std::string& value) {
        return std::string(key) + "=" + value + " is not a valid detection setting";
    };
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
            if (!r || *r < 0 || *r > 1)
                return bad(key, value);
            loaded.minRoundness = *r;
        } else if (key == "roi") {
            PixelRect rect;
            if (value == "none")
                loaded.roi.reset();
            else if (ParseRect(value, rect))
                loaded.roi = rect;
            else
                return bad(key, value);
        } else if (key == "marker_colour") {
            const std::optional<MarkerColour> colour = ParseMarkerColour(value);
            if (!colour)
                return bad(key, value);
            loaded.colour = *colour;
        }
    }
    if (loaded.minArea > loaded.maxArea)
        return "min_area=" + std::to_string(loaded.minArea) + " is above max_area=" + std::to_string(loaded.maxArea);
    settings = loaded;
    return {};
}

} // namespace markora
