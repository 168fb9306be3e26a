#pragma once

#include "analyser/model/gait/gait_report.h"

#include <QString>

namespace analyser {

class CGaitReportPainter;

/// The picture formats of the gait-cycles report.
enum class ReportFormat { Png, Svg, Pdf };

/// Writes the report through a temporary file in the same folder: PNG and SVG its first page,
/// PDF every page (landscape A4); an empty text on success, otherwise the message.
QString WriteReport(const CGaitReportPainter& report, ReportFormat format, const QString& path);

/// The four tables beside each other: `stem` + "kinematics.csv", "events.csv", "cycles.csv" and
/// "parameters.csv". All tables are built before the first file is written; an empty text on
/// success, otherwise the message.
QString WriteGaitTables(const cycles::GaitReport& report, const QString& stem);

/// The reference folder's three tables, `folder`/curves.csv, parameters.csv and scores.csv,
/// all built before the first is written; an empty text on success, otherwise the message.
QString WriteReferenceTables(const cycles::GaitReference& reference, const QString& folder);

} // namespace analyser
