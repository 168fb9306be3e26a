#pragma once

#include <string>

namespace skelvio {

/// The animation menu items that playback grays, enables and renames.
enum class PlaybackItem {
    Play,
    Pause,  ///< reads "Pa&use" or "&Continue"
    Stop,
};

/// What playback needs from the window: its timer (id 1224) and the animation menu.
class IPlaybackHost {
public:
    virtual ~IPlaybackHost() = default;

    /// Starts the playback timer with this period, replacing a running one.
    virtual void StartTimer(unsigned periodMs) = 0;
    virtual void StopTimer() = 0;
    virtual void EnableItem(PlaybackItem item, bool enabled) = 0;
    virtual void SetItemText(PlaybackItem item, const std::string& text) = 0;
    virtual void RedrawMenuBar() = 0;
};

} // namespace skelvio
