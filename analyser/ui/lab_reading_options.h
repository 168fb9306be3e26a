#pragma once

#include "labfiles/joint_markers.h"

#include <QStringList>

namespace analyser {

/// When arguments[i] is --markers FILE or --up AXIS, takes it and its value into `reading`,
/// moves `i` onto the value and gives true; a missing or bad value sets `error` (true as well).
/// False for any other argument.
bool TakeLabReadingOption(const QStringList& arguments, qsizetype& i, labfiles::JointReading& reading, QString& error);

/// The options' synopsis and the lines that explain them.
QString LabReadingSynopsis();
QString LabReadingOptions();

} // namespace analyser
