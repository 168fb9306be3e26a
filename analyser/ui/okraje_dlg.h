#pragma once

#include "analyser/model/gait_record.h"

#include <QDialog>
#include <array>
#include <vector>

class QLineEdit;
class QListWidget;

namespace analyser {

/// The Adjust-gait dialog: the six range values of every gait in both graphs, edited in a
/// working copy that reaches the records only on OK.
class COkrajeDlg : public QDialog {
    Q_OBJECT
public:
    COkrajeDlg(std::vector<GaitRecord>& upperRecords, std::vector<GaitRecord>& lowerRecords,
               QWidget* parent = nullptr);

private:
    void LoadCopies();
    void ShowEdits();
    void StoreEdits();
    void WriteBack();
    void OnSelectionChanged(int row);
    void OnOK();

    std::vector<GaitRecord>& m_upperRecords;
    std::vector<GaitRecord>& m_lowerRecords;
    int m_current = 0;
    std::array<QLineEdit*, 12> m_edits{};
    std::vector<std::array<double, 12>> m_ranges;
    QListWidget* m_list = nullptr;
};

} // namespace analyser
