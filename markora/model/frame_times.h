#pragma once

#include <cstdint>
#include <vector>

namespace markora {

/// When each frame of a container with presentation times is shown: frames are the pictures in
/// the order they are shown, whatever order the file stores them in.
class CFrameTimes {
public:
    CFrameTimes() = default;
    /// `ticks`: one presentation time a picture, in any order; a tick lasts num / den seconds.
    CFrameTimes(std::vector<std::int64_t> ticks, int num, int den);

    int Count() const { return static_cast<int>(m_ticks.size()); }
    /// The frame shown at `ticks`, -1 when no picture has that time.
    int FrameAt(std::int64_t ticks) const;
    std::int64_t Ticks(int frame) const { return m_ticks[static_cast<std::size_t>(frame)]; }
    /// Seconds from the first frame to frame `frame`.
    double Seconds(int frame) const;
    /// Frames per second over the whole recording (one over the frame duration when all are
    /// equal); 0 for fewer than two frames.
    double AverageRate() const;
    /// Whether the frames last unequally (beyond the rounding of the time base).
    bool Varies() const { return m_varies; }

private:
    std::vector<std::int64_t> m_ticks; // ascending, distinct
    int m_num = 1;
    int m_den = 1;
    bool m_varies = false;
};

} // namespace markora
