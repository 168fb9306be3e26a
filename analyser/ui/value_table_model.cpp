/*
 * Presents a pair of records to Qt views as a flat, read-only table, one row per frame of the
 * lower record. SetGait swaps the pair, and the views then ask again for counts and cells.
 */
#include "analyser/ui/value_table_model.h"

#include "analyser/model/value_table.h"

#include <climits>

namespace analyser {

// Giving only one record counts as giving none, so the other methods need to test m_lower alone.
void CValueTableModel::SetGait(const GaitRecord* upper, const GaitRecord* lower)
{
    // The pointers change between begin and end, so that views drop their old indexes and read
    // everything anew.
    beginResetModel();
    m_upper = upper && lower ? upper : nullptr;
    m_lower = upper && lower ? lower : nullptr;
    endResetModel();
}

int CValueTableModel::rowCount(const QModelIndex& parent) const
{
    // Cells have no children, so a valid parent has no rows.
    if (parent.isValid() || !m_lower)
        return 0;
    // Qt counts rows in int, so larger frame counts are capped.
    return static_cast<int>(std::min<std::size_t>(m_lower->FrameCount(), INT_MAX));
}

int CValueTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kValueTableColumns; }

QVariant CValueTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_lower)
        return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    if (role != Qt::DisplayRole)
        return {};
    // The text is built anew on every request; nothing is cached.
    return QString::fromStdString(ValueTableCell(*m_upper, *m_lower, static_cast<std::size_t>(index.row()), index.column()));
}

QVariant CValueTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= kValueTableColumns)
        return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    // The fixed column widths cut the longer headers: the tooltip holds the whole text.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    return QString::fromStdString(ValueTableHeaders()[static_cast<std::size_t>(section)]);
}

} // namespace analyser
