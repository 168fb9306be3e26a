#include "markora/model/video_stream.h"

#include <cmath>
#include <stdexcept>

namespace markora {

void CVideoStream::SortLabels()
{
    if (!HasVideo())
        return;
    const std::size_t seed = static_cast<std::size_t>(m_current);
    if (m_current < 0 || seed >= m_markerLists.size())
        throw std::out_of_range("current frame has no marker list");
    // To the file's last list, also while locked: frame numbers here are absolute.
    for (std::size_t n = seed + 1; n < m_markerLists.size(); ++n) {
        const CMarkerList& previous = m_markerLists[n - 1];
        for (CMarker& m : m_markerLists[n]) {
            double best = 1000000.0;
            for (const CMarker& p : previous) {
                const double dx = static_cast<double>(m.x) - p.x;
                const double dy = static_cast<double>(m.y) - p.y;
                const double d = std::sqrt(dx * dx + dy * dy);
                if (d < best) {
                    best = d;
                    m.label = p.label;
                }
            }
        }
    }
}

} // namespace markora
