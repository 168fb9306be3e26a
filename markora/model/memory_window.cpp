/*
 * Fills a map from control id to text with both streams' starting texts; reading an id that was
 * never set adds no entry.
 */
#include "markora/model/memory_window.h"

#include "markora/model/stream_control_ids.h"

namespace markora {

MemoryWindow::MemoryWindow()
{
    for (int n = 1; n <= 2; ++n) {
        m_texts[ControlIdsOf(n).caption] = NotLoadedCaption(n);
        m_texts[ControlIdsOf(n).play] = kPlayText;
    }
}

std::string MemoryWindow::ControlText(int id) const
{
    const auto it = m_texts.find(id);
    return it == m_texts.end() ? std::string() : it->second;
}

} // namespace markora
