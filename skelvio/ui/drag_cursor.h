#pragma once

#include <QCursor>
#include <QString>

#include <optional>
#include <vector>

namespace skelvio {

/// A cursor that may change its picture over time: the steps in playing order, each with the
/// milliseconds it shows. A still cursor has one step.
struct AnimatedCursor {
    struct Step {
        QCursor cursor;
        int durationMs;
    };
    std::vector<Step> steps;
};

/// The steps of a Windows animated cursor file (RIFF "ACON": an "anih" header, cursor or icon
/// pictures in a "fram" list, optional "rate" and "seq " chunks); nullopt when the file is
/// missing, damaged or holds no picture.
std::optional<AnimatedCursor> LoadAnimatedCursor(const QString& path);

/// The cursor shown while a bone is dragged: "3dwns.ani", then "res/3dwns.ani", then
/// "obj/3dwns.ani" below `folder`; cursor 131 when none of them loads.
AnimatedCursor LoadDragCursor(const QString& folder = ".");

} // namespace skelvio
