/*
 * Writes a document's exports to disk: a rendered image as PNG, or one gait's values as CSV. Both
 * functions return an empty text on success and a message otherwise.
 */
#include "analyser/ui/document_export.h"

#include "analyser/model/analyser_document.h"
#include "analyser/ui/csv_file.h"

#include <QImage>
#include <QSaveFile>

namespace analyser {

QString WriteGraphsPng(const QImage& graphs, const QString& path)
{
    QSaveFile file(path);
    // Without a successful commit() the temporary file is dropped and an earlier picture at the
    // path survives.
    if (!file.open(QIODevice::WriteOnly) || !graphs.save(&file, "PNG") || !file.commit())
        return QStringLiteral("Cannot write \"%1\": %2").arg(path, file.errorString());
    return {};
}

QString WriteValueTable(const CAnalyserDocument& document, int gait, const QString& path)
{
    std::vector<std::vector<std::string>> rows;
    const ValueTableRow& headers = ValueTableHeaders();
    // The headers go in first, so they form the top line of the file.
    rows.emplace_back(headers.begin(), headers.end());
    for (const ValueTableRow& row : document.TableRows(gait))
        rows.emplace_back(row.begin(), row.end());
    return QString::fromStdString(WriteCsvFile(path.toStdString(), rows));
}

} // namespace analyser
