#pragma once

class QListWidget;
class QString;

namespace analyser {

/// Appends the entry of the next gait to one of the gait lists (main window, Adjust gait,
/// table): the file's name, as the narrow list has room for, with the whole path as its
/// tooltip and its data, and as icon a sample of the line style the graphs draw that gait
/// with, so the list is the legend of the four gaits' pens.
void AddGaitEntry(QListWidget& list, const QString& path);

} // namespace analyser
