#include "markora/model/memory_window.h"

#include "markora/model/stream_control_ids.h"

namespace markora {

MemoryWindow::MemoryWindow()
{
    m_texts[kStream1ControlIds[8]] = "Sequence No. 1 - Not loaded";
    m_texts[kStream2ControlIds[8]] = "Sequence No. 2 - Not loaded";
    m_texts[kStream1ControlIds[10]] = "Play";
    m_texts[kStream2ControlIds[10]] = "Play";
}

std::string MemoryWindow::ControlText(int id) const
{
    const auto it = m_texts.find(id);
    return it == m_texts.end() ? std::string() : it->second;
}

void MemoryWindow::SetTrackbarRange(int id, int minimum, int maximum)
{
    m_trackbars[id].minimum = minimum;
    m_trackbars[id].maximum = maximum;
}

MemoryWindow::Trackbar MemoryWindow::TrackbarOf(int id) const
{
    const auto it = m_trackbars.find(id);
    return it == m_trackbars.end() ? Trackbar{} : it->second;
}

int MemoryWindow::Invalidations(int id) const
{
    const auto it = m_invalidations.find(id);
    return it == m_invalidations.end() ? 0 : it->second;
}

} // namespace markora
