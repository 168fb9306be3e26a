/*
 * Translates Qt's button and modifier sets into MouseFlag bits, so the left button with Ctrl held
 * gives 1 | 8 = 9.
 */
#include "uikit/mouse_flags.h"

namespace uikit {

unsigned MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    unsigned flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= kLeftButton;
    if (buttons & Qt::RightButton)
        flags |= kRightButton;
    if (buttons & Qt::MiddleButton)
        flags |= kMiddleButton;
    // Whatever remains after masking out the three named buttons shares one flag.
    if (buttons & ~(Qt::LeftButton | Qt::RightButton | Qt::MiddleButton))
        flags |= kOtherButton;
    if (modifiers & Qt::ShiftModifier)
        flags |= kShiftKey;
    if (modifiers & Qt::ControlModifier)
        flags |= kControlKey;
    return flags;
}

} // namespace uikit
