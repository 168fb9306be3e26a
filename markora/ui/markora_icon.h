#pragma once

#include <QIcon>

namespace markora {

/// The application icon: a leg with red markers on hip, knee and ankle, drawn in code.
QIcon MarkoraIcon();

} // namespace markora
