#pragma once

#include "analyser/model/gait/gait_analysis.h"

#include <QString>

namespace analyser {

class CGaitReportPainter;

/// The picture formats of the gait-cycles report.
enum class ReportFormat { Png, Svg, Pdf };

/// Writes the report as one picture (PDF: one landscape A4 page) through a temporary file in
/// the same folder; an empty text on success, otherwise the message.
QString WriteReport(const CGaitReportPainter& report, ReportFormat format, const QString& path);

/// The four tables beside each other: `stem` + "kinematics.csv", "events.csv", "cycles.csv" and
/// "parameters.csv". All tables are built before the first file is written; an empty text on
/// success, otherwise the message.
QString WriteGaitTables(const cycles::GaitAnalysis& analysis, const cycles::GaitSummary& summary, const QString& stem);

} // namespace analyser
