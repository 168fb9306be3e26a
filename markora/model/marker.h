#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace markora {

/// Joint label codes of a marker; files may carry any other integer too.
enum JointLabel : std::int32_t {
    NOT_ASSIGNED = 1,
    PELVIS = 2,
    FEMUR = 3,
    LOWER_LEG = 4,
    FOOT = 5,
    TALUS = 6,
    TOE = 7,
};

/// The frame dialog's menu text of a label code; empty for codes outside 1 … 7.
constexpr std::string_view JointLabelText(std::int32_t label)
{
    switch (label) {
    case NOT_ASSIGNED: return "NOT ASSIGNED";
    case PELVIS: return "PELVIS  (panva)";
    case FEMUR: return "FEMUR  (stehenna kost)";
    case LOWER_LEG: return "LOWER_LEG (kosti lytka)";
    case FOOT: return "FOOT (lave chodidlo)";
    case TALUS: return "TALUS (talus)";
    case TOE: return "TOE (prsty)";
    }
    return {};
}

/// A position between pixels, in frame pixels (a pixel's middle at whole numbers).
struct SubPixel {
    double x = 0;
    double y = 0;

    bool operator==(const SubPixel&) const = default;
};

/// One marker found in or placed on a frame, in that frame's pixel coordinates (y downwards).
struct CMarker {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool selected = false;            ///< highlighted in the frame dialog; never stored in files
    std::int32_t label = NOT_ASSIGNED;
    std::int32_t peak = 0;            ///< highest red value of its blob; 0 when placed or loaded
    /// The blob's centre as robust detection finds it, which `x`, `y` round; none when found by
    /// the specified rule, placed or loaded. Never stored in the label file.
    std::optional<SubPixel> centre = std::nullopt;

    bool operator==(const CMarker&) const = default;
};

/// The markers of one frame in their significant order (scan order of segmentation, file order).
/// Indexing outside the list throws std::out_of_range and changes nothing.
class CMarkerList {
public:
    CMarkerList() = default;
    CMarkerList(std::initializer_list<CMarker> markers) : m_markers(markers) {}

    std::size_t size() const { return m_markers.size(); }
    bool empty() const { return m_markers.empty(); }
    CMarker& operator[](std::size_t i) { return m_markers.at(i); }
    const CMarker& operator[](std::size_t i) const { return m_markers.at(i); }

    void push_back(const CMarker& marker) { m_markers.push_back(marker); }
    /// Removes marker i; throws std::out_of_range when there is none.
    void erase(std::size_t i)
    {
        if (i >= m_markers.size())
            throw std::out_of_range("marker index outside the list");
        m_markers.erase(m_markers.begin() + static_cast<std::ptrdiff_t>(i));
    }
    void clear() { m_markers.clear(); }

    auto begin() { return m_markers.begin(); }
    auto end() { return m_markers.end(); }
    auto begin() const { return m_markers.begin(); }
    auto end() const { return m_markers.end(); }

    bool operator==(const CMarkerList&) const = default;

private:
    std::vector<CMarker> m_markers;
};

} // namespace markora
