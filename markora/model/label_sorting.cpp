/*
 * Relabels frame after frame by nearest distance, so each pass compares against labels the pass
 * before has just written, and one label can travel from the current frame to the file's end.
 */
#include "markora/model/label_sorting.h"

#include "markora/model/video_stream.h"

#include <cmath>
#include <stdexcept>

namespace markora {

void SortLabels(CVideoStream& stream)
{
    if (!stream.HasVideo())
        return;
    std::vector<CMarkerList>& lists = stream.markerLists();
    const std::size_t seed = static_cast<std::size_t>(stream.current());
    if (stream.current() < 0 || seed >= lists.size())
        throw std::out_of_range("current frame has no marker list");
    // To the file's last list, also while locked: frame numbers here are absolute.
    for (std::size_t n = seed + 1; n < lists.size(); ++n) {
        const CMarkerList& previous = lists[n - 1];
        // No label is used up: two markers nearest to the same previous one both take its label.
        for (CMarker& m : lists[n]) {
            // A marker keeps its label when the previous list is empty.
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
    stream.SetLabelledByTrack(false);
}

} // namespace markora
