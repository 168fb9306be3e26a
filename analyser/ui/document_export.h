#pragma once

#include <QString>

class QImage;

namespace analyser {

class CAnalyserDocument;

// The window's and the command line's exports; each gives the message of a failure, or an
// empty text when the file was written (through a temporary file, renamed when complete).

/// The picture of the graph area as a PNG file.
QString WriteGraphsPng(const QImage& graphs, const QString& path);
/// The table of values of one gait as CSV: the 28 headers, then one row per frame.
QString WriteValueTable(const CAnalyserDocument& document, int gait, const QString& path);

} // namespace analyser
