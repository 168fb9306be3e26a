#pragma once

#include <string>

namespace markora {

/// The controls of the main window that the stream pair drives, reached by control id
/// (group-box captions, trackbars, Play buttons, panel redraws, playback timers).
class PairWindow {
public:
    virtual ~PairWindow() = default;

    virtual void SetControlText(int id, const std::string& text) = 0;
    virtual std::string ControlText(int id) const = 0;
    virtual void SetTrackbarRange(int id, int minimum, int maximum) = 0;
    /// Moves the trackbar's thumb and redraws it; the window sends no scroll notification.
    virtual void SetTrackbarPosition(int id, int position) = 0;
    /// Requests a redraw of the control without erasing it first.
    virtual void InvalidateControl(int id) = 0;
    /// Starts (or restarts) the window's timer `timerId`; each tick reaches PlayTick(timerId).
    virtual void StartTimer(int timerId, int periodMs) = 0;
    virtual void StopTimer(int timerId) = 0;
};

} // namespace markora
