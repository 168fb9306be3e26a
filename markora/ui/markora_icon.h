#pragma once

#include <QIcon>
#include <QPixmap>

namespace markora {

/// The application icon's picture at size × size pixels.
QPixmap MarkoraIconPixmap(int size);
/// The application icon: a leg with red markers on hip, knee and ankle, drawn in code.
QIcon MarkoraIcon();

} // namespace markora
