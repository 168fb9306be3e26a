#pragma once

#include <QFont>

namespace analyser {

/// The dialogs' 8-point "Microsoft Sans Serif" (11 pixels at 96 dpi), or the nearest sans serif
/// here, so texts fit the controls sized in dialog units.
inline QFont DialogFont()
{
    QFont font(QStringLiteral("Microsoft Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

} // namespace analyser
