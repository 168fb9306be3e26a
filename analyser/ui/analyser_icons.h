#pragma once

#include <QCursor>
#include <QIcon>
#include <QPixmap>

namespace analyser {

/// Icon 128: two wave curves on black, green above red, with white axes.
QIcon ApplicationIcon();
/// Icon 128's picture at size × size pixels.
QPixmap ApplicationIconPixmap(int size);
/// Icon 130: a magnifier with a plus sign.
QIcon ZoomInIcon();
/// Icon 131: a magnifier with a minus sign.
QIcon ZoomOutIcon();
/// Icon 146: an arrow pointer.
QIcon ArrowIcon();

/// Cursor 138: an arrow with a plus sign.
QCursor ZoomInCursor();
/// Cursor 139: an arrow with a minus sign.
QCursor ZoomOutCursor();
/// Cursor 173: four-way move arrows with the hot spot at 10, 10.
QCursor MoveCursor();

} // namespace analyser
