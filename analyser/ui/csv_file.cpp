/*
 * Builds the whole CSV text in memory, then writes it in one go, so a failure leaves an existing
 * file at the path untouched.
 */
#include "analyser/ui/csv_file.h"

#include <QSaveFile>
#include <QString>

namespace analyser {
namespace {

void AppendCell(std::string& out, const std::string& cell)
{
    // Only a comma, quote or line break forces quoting. Inside quotes each quote is doubled: a"b
    // becomes "a""b".
    if (cell.find_first_of(",\"\r\n") == std::string::npos) {
        out += cell;
        return;
    }
    out += '"';
    for (char c : cell) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

} // namespace

std::string WriteCsvFile(const std::string& path, const std::vector<std::vector<std::string>>& rows)
{
    std::string text;
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0)
                text += ',';
            AppendCell(text, row[i]);
        }
        text += "\r\n";
    }
    const QString name = QString::fromStdString(path);
    QSaveFile file(name);
    // The tests run in order and stop at the first failure; commit() comes last because it puts
    // the file in place.
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), static_cast<qint64>(text.size())) < 0 ||
        !file.commit())
        return QStringLiteral("Cannot write \"%1\": %2").arg(name, file.errorString()).toStdString();
    return {};
}

} // namespace analyser
