#pragma once

#include <QCoreApplication>
#include <QString>

namespace gait {

/// The folder whose data_an Markora writes and Analyser reads: the programs' folder, where
/// they sit together as built; for programs installed beside the suite's data folder (a folder
/// that is shared by every user and not theirs to write) the user's data folder of the suite,
/// $XDG_DATA_HOME/gait-suite (~/.local/share/gait-suite).
QString HandOverFolder(const QString& programFolder = QCoreApplication::applicationDirPath());

} // namespace gait
