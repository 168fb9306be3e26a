/*
 * Sorts presentation times into a table without duplicates, so that a frame number is a position
 * in it and every query reads from there.
 */
#include "markora/model/frame_times.h"

#include <algorithm>

namespace markora {

CFrameTimes::CFrameTimes(std::vector<std::int64_t> ticks, int num, int den)
    : m_ticks(std::move(ticks)), m_num(num > 0 ? num : 1), m_den(den > 0 ? den : 1)
{
    std::sort(m_ticks.begin(), m_ticks.end());
    m_ticks.erase(std::unique(m_ticks.begin(), m_ticks.end()), m_ticks.end());
    // Times rounded to the time base may differ by a tick from frame to frame at a steady rate.
    std::int64_t shortest = INT64_MAX, longest = 0;
    for (std::size_t i = 1; i < m_ticks.size(); ++i) {
        shortest = std::min(shortest, m_ticks[i] - m_ticks[i - 1]);
        longest = std::max(longest, m_ticks[i] - m_ticks[i - 1]);
    }
    // Ticks 0, 33, 67, 100 have gaps of 33 and 34: a spread of 1 counts as steady.
    m_varies = m_ticks.size() > 2 && longest - shortest > 1;
}

int CFrameTimes::FrameAt(std::int64_t ticks) const
{
    const auto at = std::lower_bound(m_ticks.begin(), m_ticks.end(), ticks);
    return at != m_ticks.end() && *at == ticks ? static_cast<int>(at - m_ticks.begin()) : -1;
}

double CFrameTimes::Seconds(int frame) const
{
    // Needs a frame from 0 to Count() - 1, so the table must not be empty.
    return static_cast<double>(Ticks(frame) - m_ticks.front()) * m_num / m_den;
}

double CFrameTimes::AverageRate() const
{
    if (m_ticks.size() < 2)
        return 0;
    // Ticks 0, 40, 80 of 1/1000 s span 0.08 s with two gaps, which gives 25.
    const double span = static_cast<double>(m_ticks.back() - m_ticks.front()) * m_num / m_den;
    return span > 0 ? static_cast<double>(m_ticks.size() - 1) / span : 0;
}

} // namespace markora
