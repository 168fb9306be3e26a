#pragma once

#include "markora/model/memory_window.h"

#include <map>
#include <set>

namespace markora::test {

/// The window in memory that also records what the stream pair did to its trackbars, redraws
/// and timers, for the tests to read back.
class RecordingWindow : public MemoryWindow {
public:
    struct Trackbar {
        int minimum = 0;
        int maximum = 0;
        int position = 0;
    };

    void SetTrackbarRange(int id, int minimum, int maximum) override;
    void SetTrackbarPosition(int id, int position) override { m_trackbars[id].position = position; }
    void InvalidateControl(int id) override { ++m_invalidations[id]; }
    void StartTimer(int timerId, int) override { m_timers.insert(timerId); }
    void StopTimer(int timerId) override { m_timers.erase(timerId); }

    /// A trackbar that was never set reads all zero.
    Trackbar TrackbarOf(int id) const;
    /// How often the control was asked to redraw.
    int Invalidations(int id) const;
    bool TimerRunning(int timerId) const { return m_timers.count(timerId) != 0; }

private:
    std::map<int, Trackbar> m_trackbars;
    std::map<int, int> m_invalidations;
    std::set<int> m_timers;
};

} // namespace markora::test
