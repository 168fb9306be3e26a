#include "markora/model/saved_labels.h"

#include "markora/model/stream_pair.h"
#include "markora/model/video_stream.h"

#include <algorithm>

namespace markora {
namespace {

// Where and what a marker is; its highlight in the frame dialog and its blob's peak are no work.
bool SameWork(const CMarkerList& a, const CMarkerList& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const CMarker& m, const CMarker& n) {
        return m.x == n.x && m.y == n.y && m.label == n.label;
    });
}

} // namespace

void SavedLabels::Remember(const CStreamPair& pair, int n)
{
    m_lists.at(static_cast<std::size_t>(n - 1)) = pair.Stream(n).markerLists();
}

bool SavedLabels::Unsaved(const CStreamPair& pair, int n) const
{
    const auto& remembered = m_lists.at(static_cast<std::size_t>(n - 1));
    const auto& now = pair.Stream(n).markerLists();
    return !std::equal(now.begin(), now.end(), remembered.begin(), remembered.end(), SameWork);
}

bool SavedLabels::AnyUnsaved(const CStreamPair& pair) const
{
    return Unsaved(pair, 1) || Unsaved(pair, 2);
}

} // namespace markora
