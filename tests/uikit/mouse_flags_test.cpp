/*
 * Runs MouseFlags over a table of Qt button and modifier sets and compares the combined flag bits.
 */
#include "uikit/mouse_flags.h"

#include <gtest/gtest.h>

namespace uikit {
namespace {

TEST(MouseFlags, ButtonsAndTheShiftAndCtrlKeys)
{
    // Each row gives the input and the exact value expected, so a stray extra bit fails too: left
    // plus back must give kLeftButton | kOtherButton and nothing more.
    const struct {
        Qt::MouseButtons buttons;
        Qt::KeyboardModifiers modifiers;
        unsigned flags;
    } cases[] = {
        {Qt::NoButton, Qt::NoModifier, 0},
        {Qt::LeftButton, Qt::NoModifier, kLeftButton},
        {Qt::LeftButton | Qt::RightButton, Qt::NoModifier, kLeftButton | kRightButton},
        {Qt::MiddleButton, Qt::NoModifier, kMiddleButton},
        {Qt::LeftButton | Qt::BackButton, Qt::NoModifier, kLeftButton | kOtherButton},
        {Qt::LeftButton, Qt::ShiftModifier, kLeftButton | kShiftKey},
        {Qt::RightButton, Qt::ControlModifier, kRightButton | kControlKey},
        {Qt::NoButton, Qt::ShiftModifier | Qt::ControlModifier, kShiftKey | kControlKey},
        {Qt::LeftButton, Qt::AltModifier | Qt::MetaModifier, kLeftButton},  // other keys play no part
    };
    for (const auto& c : cases)
        EXPECT_EQ(MouseFlags(c.buttons, c.modifiers), c.flags) << c.buttons.toInt() << " " << c.modifiers.toInt();
}

} // namespace
} // namespace uikit
