/*
 * Draws one frame's markers onto a picture of another size and gives labels their colours.
 * DrawMarkers first makes sure that the frame has a list and the panel's image a positive size,
 * which also keeps the scaling from dividing by zero. Markers are then drawn in list order, so
 * later ones cover earlier ones.
 */
#include "markora/model/marker_drawing.h"

#include "markora/model/frame_panel.h"
#include "markora/model/video_stream.h"

namespace markora {
namespace {

using common::Rgb;

constexpr Rgb kCrossColour{255, 0, 0};
constexpr Rgb kOutlineColour{255, 255, 255};
constexpr Rgb kDarkOutlineColour{64, 64, 64};

} // namespace

common::Rgb LabelColour(int label)
{
    if (label < 0)
        return Rgb{};
    // Label 5 has bits 0 and 2 set and gives (255, 0, 255); codes with equal low bits, such as 1
    // and 9, share a colour.
    const auto on = [label](int bit) -> std::uint8_t { return (label >> bit) & 1 ? 255 : 0; };
    return Rgb{on(0), on(1), on(2)};
}

void DrawMarkers(const CFramePanel& panel, common::CDrawSurface& surface, int width, int height, int r, bool onHistogram)
{
    const auto& lists = panel.stream.markerLists();
    if (panel.frame < 0 || static_cast<std::size_t>(panel.frame) >= lists.size())
        return;
    const long long w = panel.image.header.biWidth;
    const long long h = panel.image.header.biHeight;
    if (w <= 0 || h <= 0)
        return;
    for (const CMarker& m : lists[static_cast<std::size_t>(panel.frame)]) {
        // Multiplying first, in long long, keeps the fraction: x = 100 of 320 on a width of 640
        // gives 200.
        const int sx = static_cast<int>(width * static_cast<long long>(m.x) / w);
        const int sy = static_cast<int>(height * static_cast<long long>(m.y) / h);
        if (m.selected) {
            const common::Pen cross{common::PenStyle::Dash, kCrossColour};
            surface.Line({sx - r, sy}, {sx + r, sy}, cross);
            surface.Line({sx, sy - r}, {sx, sy + r}, cross);
        } else {
            const int d = r - 2;
            const Rgb fill = LabelColour(m.label);
            const bool vanishes = onHistogram && fill == kOutlineColour;
            surface.Ellipse(sx - d, sy - d, sx + d, sy + d, fill, vanishes ? kDarkOutlineColour : kOutlineColour);
        }
    }
}

} // namespace markora
