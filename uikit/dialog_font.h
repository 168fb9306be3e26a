#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace uikit {

/// A window's 8-point dialog font (11 pixels at 96 dpi). Where `family` is missing, the condensed
/// DejaVu face stands in: its widths are close to the narrow Windows dialog fonts the dialog-unit
/// layouts were sized for, where the plain sans serif fallback cuts texts off at their controls.
inline QFont DialogFont(const QString& family)
{
    QFont font;
    font.setFamilies({family, QStringLiteral("DejaVu Sans Condensed")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

} // namespace uikit
