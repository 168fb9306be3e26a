#pragma once

namespace labfiles {

enum class FootSide { Left, Right };
enum class FootContact { Strike, Off };  ///< heel strike, toe-off

/// A gait event as motion-capture labs store it: a C3D EVENT entry labelled "Foot Strike" or
/// "Foot Off" in the context "Left" or "Right".
struct FootEvent {
    FootSide side = FootSide::Left;
    FootContact contact = FootContact::Strike;
    double time = 0;  ///< seconds from the data's first frame (frame f at f / frame rate)

    friend bool operator==(const FootEvent&, const FootEvent&) = default;
};

} // namespace labfiles
