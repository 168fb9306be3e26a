/*
 * Turns a finished gait report into files, either a picture in one of three formats or its numbers
 * as CSV tables. A picture is painted completely in memory and then handed over as bytes to be
 * written, so a drawing that yields nothing leaves the target untouched. The tables are written
 * one after another, and the first failure ends the run. Failures come back as text for the user.
 */
#include "analyser/ui/gait_report_export.h"

#include "analyser/model/gait/gait_tables.h"
#include "analyser/ui/csv_file.h"
#include "analyser/ui/gait_report_painter.h"

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

#include <array>
#include <utility>

namespace analyser {
namespace {

// Paint draws just the first page, so PNG and SVG hold that one, while the PDF branch asks
// PageCount and paints them all. WriteReport takes an empty result as a failure.
QByteArray PictureBytes(const CGaitReportPainter& report, ReportFormat format)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const QSizeF page = CGaitReportPainter::kPageSize;
    if (format == ReportFormat::Png) {
        QImage image(page.toSize(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        report.Paint(painter, QRectF(QPointF(0, 0), page));
        painter.end();
        image.save(&buffer, "PNG");
    } else if (format == ReportFormat::Svg) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(page.toSize());
        svg.setViewBox(QRectF(QPointF(0, 0), page));
        svg.setTitle(QStringLiteral("Gait cycles"));
        QPainter painter(&svg);
        report.Paint(painter, QRectF(QPointF(0, 0), page));
    } else {
        QPdfWriter pdf(&buffer);
        pdf.setTitle(QStringLiteral("Gait cycles"));
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                                      QPageLayout::Millimeter));
        pdf.setResolution(300);
        QPainter painter(&pdf);
        // QPdfWriter starts with its first page ready, so newPage comes only before the later
        // ones; calling it for page 0 would leave a blank sheet in front.
        for (int page = 0; page < report.PageCount(); ++page) {
            if (page > 0)
                pdf.newPage();
            report.PaintPage(painter, QRectF(QPointF(0, 0), QSizeF(pdf.width(), pdf.height())), page);
        }
    }
    // The SVG and PDF painters and devices are destroyed at the end of their branches, painter
    // first, which completes the document in the buffer.
    return buffer.data();
}

QString WriteBytes(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // The order counts: a failed open or a short write skips commit, so an existing file at the
    // path keeps its old content.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return QStringLiteral("Cannot write \"%1\": %2").arg(path, file.errorString());
    return {};
}

} // namespace

QString WriteReport(const CGaitReportPainter& report, ReportFormat format, const QString& path)
{
    const QByteArray bytes = PictureBytes(report, format);
    if (bytes.isEmpty())
        return QStringLiteral("Cannot draw the report for \"%1\"").arg(path);
    return WriteBytes(path, bytes);
}

QString WriteGaitTables(const cycles::GaitReport& report, const QString& stem)
{
    // The stem is joined to the names without a separator: "out/walk_" gives
    // "out/walk_kinematics.csv".
    const std::array<std::pair<const char*, cycles::TextTable>, 4> tables{{
        {"kinematics.csv", cycles::SessionKinematicsTable(report.session)},
        {"events.csv", cycles::SessionEventsTable(report.session)},
        {"cycles.csv", cycles::CyclesTable(report.summary)},
        {"parameters.csv", cycles::ParametersTable(report.summary)},
    }};
    // Tables written before the failing one are not removed here.
    for (const auto& [name, rows] : tables)
        if (const std::string error = WriteCsvFile((stem + QString::fromLatin1(name)).toStdString(), rows); !error.empty())
            return QString::fromStdString(error);
    return {};
}

QString WriteReferenceTables(const cycles::GaitReference& reference, const QString& folder)
{
    // Tables and names are paired by index, so this order must match ReferenceFileNames().
    const std::array<cycles::TextTable, 3> tables{cycles::ReferenceCurvesTable(reference), cycles::ReferenceParametersTable(reference),
                                                  cycles::ReferenceScoresTable(reference)};
    for (std::size_t i = 0; i < tables.size(); ++i)
        if (const std::string error = WriteCsvFile((folder + QLatin1Char('/') + QString::fromStdString(cycles::ReferenceFileNames()[i])).toStdString(),
                                                   tables[i]);
            !error.empty())
            return QString::fromStdString(error);
    return {};
}

} // namespace analyser
