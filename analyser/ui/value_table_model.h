#pragma once

#include "analyser/model/gait_record.h"

#include <QAbstractTableModel>

namespace analyser {

/// The table of values of one gait for a view: cells are formatted when shown, so a long
/// recording costs no memory up front.
class CValueTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    /// Shows the gait of these two records (both or neither); the records must outlive the model.
    void SetGait(const GaitRecord* upper, const GaitRecord* lower);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const GaitRecord* m_upper = nullptr;
    const GaitRecord* m_lower = nullptr;
};

} // namespace analyser
