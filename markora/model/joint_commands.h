#pragma once

#include <array>

namespace common {
class Prompt;
}

namespace markora {

class CStreamPair;

/// The window's progress bar while a stream is segmented.
class ProgressBar {
public:
    virtual ~ProgressBar() = default;
    /// Shows the bar with the range 0 ... last at position 0.
    virtual void Begin(int last) = 0;
    virtual void Advance(int position) = 0;
    virtual void End() = 0;
};

/// Tools > Joints > Segmentation: asks "Segment stream no. %d?" for stream 1, then stream 2,
/// each only when it has video; Yes segments all of that stream's frames by the pair's
/// detection settings (shown on `progress` when given), No skips it. Both streams' panels are
/// redrawn afterwards. Element n - 1 of the result tells whether stream n was segmented.
std::array<bool, 2> SegmentCommand(CStreamPair& pair, common::Prompt& prompt, ProgressBar* progress);

/// Tools > Joints > Sort: the same questions with "Sort stream no. %d?"; Yes carries the labels
/// of the stream's first panel frame forward to its end.
void SortCommand(CStreamPair& pair, common::Prompt& prompt);

/// Tools > Joints > Track: the same questions with "Track stream no. %d?"; Yes tracks the five
/// joints from the stream's first panel frame to its end (see TrackJoints). A stream with
/// nothing to start from is told why and left as it was.
void TrackCommand(CStreamPair& pair, common::Prompt& prompt);

} // namespace markora
