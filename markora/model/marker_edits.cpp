#include "markora/model/marker_edits.h"

#include <algorithm>

namespace markora {

bool HoverSelect(CMarkerList& list, int fx, int fy)
{
    bool hit = false;
    bool changed = false;
    for (CMarker& m : list) {
        const bool near = !hit && m.x - 5 < fx && fx < m.x + 5 && m.y - 5 < fy && fy < m.y + 5;
        // Flags after the hit marker are cleared too, but only the hit marker and those before
        // it decide the result: at most one marker is ever highlighted.
        if (!hit && m.selected != near)
            changed = true;
        m.selected = near;
        hit = hit || near;
    }
    return changed;
}

bool DragSelected(CMarkerList& list, int fx, int fy)
{
    bool moved = false;
    for (CMarker& m : list) {
        if (m.selected) {
            m.x = fx;
            m.y = fy;
            moved = true;
        }
    }
    return moved;
}

void AddMarker(CMarkerList& list, int fx, int fy)
{
    CMarker marker;
    marker.x = fx;
    marker.y = fy;
    marker.selected = false;
    marker.label = 1;
    marker.peak = 0;
    list.push_back(marker);
}

void DeleteSelected(CMarkerList& list)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].selected) {
            list.erase(i);
            return;
        }
    }
}

int SelectedLabel(const CMarkerList& list)
{
    const auto it = std::find_if(list.begin(), list.end(), [](const CMarker& m) { return m.selected; });
    return it == list.end() ? 0 : it->label;
}

void SetSelectedLabel(CMarkerList& list, int code)
{
    for (CMarker& m : list)
        if (m.selected)
            m.label = code;
}

} // namespace markora
