#pragma once

#include <QString>

namespace skelvio {

/// The menu command that opens FILE: Create > Using Data File for a joint-track file (".skd"),
/// otherwise Load.
int OpenCommandFor(const QString& file);

} // namespace skelvio
