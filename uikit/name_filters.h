#pragma once

#include <QStringList>

#include <string>

namespace uikit {

/// A filter as the menus write it, "AVI Files (*.avi)|*.avi||", in Qt's form: one
/// "Text (*.ext)" entry per pair, the patterns added to a text that does not show them.
QStringList NameFilters(const std::string& filter);

} // namespace uikit
