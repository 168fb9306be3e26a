/*
 * Splits the filter at each bar and rebuilds it pair by pair as Qt's entries.
 */
#include "uikit/name_filters.h"

namespace uikit {

QStringList NameFilters(const std::string& filter)
{
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList filters;
    // "AVI Files (*.avi)|*.avi||" splits into four parts; the empty second pair is skipped below,
    // and an unpaired last part is never reached.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& text = parts[i];
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        if (text.isEmpty())
            continue;
        filters << (text.contains(QLatin1Char('(') + patterns + QLatin1Char(')'))
                        ? text
                        : text + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return filters;
}

} // namespace uikit
