#pragma once

#include <Qt>

namespace uikit {

/// The button and key state of a mouse message as the windows test it: which buttons are down
/// and whether Shift or Ctrl is held; other keys play no part. Any further button shows as
/// kOtherButton.
enum MouseFlag : unsigned {
    kLeftButton = 1,
    kRightButton = 2,
    kShiftKey = 4,
    kControlKey = 8,
    kMiddleButton = 16,
    kOtherButton = 32,
};

unsigned MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

} // namespace uikit
