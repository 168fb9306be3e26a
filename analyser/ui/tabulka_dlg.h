#pragma once

#include "analyser/model/gait_record.h"
#include "analyser/ui/value_table_model.h"

#include <QDialog>

#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class QTreeView;

namespace analyser {

/// The table of values ("Tabuľka hodnôt zobrazovanej chodze"): every frame's joint
/// coordinates and angular velocities of the gait chosen in its list. Reads the records only.
/// The frame count and frame rate texts follow the chosen gait.
class CTabulkaDlg : public QDialog {
    Q_OBJECT
public:
    enum ControlId {
        kTable = 1046,
        kGaitList = 1048,
        kFrameCountText = 1015,
        kFrameRateText = 1047,
        kOk = 1,
        kStatic = -1,
    };

    /// The lists must hold the same number of records and outlive the dialog.
    CTabulkaDlg(const std::vector<GaitRecord>& upperRecords, const std::vector<GaitRecord>& lowerRecords,
                QWidget* parent = nullptr);

    QTreeView* Table() const { return m_table; }
    QListWidget* GaitList() const { return m_gaitList; }

private:
    void ShowGait(int index);

    const std::vector<GaitRecord>& m_upperRecords;
    const std::vector<GaitRecord>& m_lowerRecords;
    CValueTableModel m_model;
    QTreeView* m_table;
    QListWidget* m_gaitList;
    QLabel* m_frameCount;
    QLabel* m_frameRate;
};

} // namespace analyser
