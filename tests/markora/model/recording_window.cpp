/*
 * Keeps trackbar and redraw records by control id; writing creates an entry, while the const
 * readers look up with find and report zeros for an unknown id.
 */
#include "recording_window.h"

namespace markora::test {

void RecordingWindow::SetTrackbarRange(int id, int minimum, int maximum)
{
    m_trackbars[id].minimum = minimum;
    m_trackbars[id].maximum = maximum;
}

RecordingWindow::Trackbar RecordingWindow::TrackbarOf(int id) const
{
    const auto it = m_trackbars.find(id);
    return it == m_trackbars.end() ? Trackbar{} : it->second;
}

int RecordingWindow::Invalidations(int id) const
{
    const auto it = m_invalidations.find(id);
    return it == m_invalidations.end() ? 0 : it->second;
}

} // namespace markora::test
