#pragma once

class QFontMetrics;
class QListWidget;
class QString;

namespace analyser {

/// `path` as it fits in `room` pixels: whole when it fits, else with the folders cut in the
/// middle and the file name kept; only a file name that does not fit alone loses its start.
QString ElidedPath(const QString& path, const QFontMetrics& metrics, int room);

/// Appends the entry of the next gait to one of the gait lists (main window, Adjust gait,
/// table): the path as given, shown as ElidedPath where the narrow list has no room for it,
/// with the whole path as its tooltip and its data, and as icon a sample of the line style the
/// graphs draw that gait with, so the list is the legend of the four gaits' pens.
void AddGaitEntry(QListWidget& list, const QString& path);

} // namespace analyser
