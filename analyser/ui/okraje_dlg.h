#pragma once

#include "analyser/model/analyser_document.h"

#include <QDialog>
#include <array>
#include <vector>

class QLineEdit;
class QListWidget;

namespace analyser {

/// The Adjust-gait dialog: the six range values of every gait in both graphs, edited in a
/// working copy that reaches the document only on OK.
class COkrajeDlg : public QDialog {
    Q_OBJECT
public:
    explicit COkrajeDlg(CAnalyserDocument& document, QWidget* parent = nullptr);

private:
    QLineEdit*& Edit(Graph graph, RangeIndex range);
    void LoadCopies();
    void ShowEdits();
    void StoreEdits();
    void WriteBack();
    void OnSelectionChanged(int row);
    void OnOK();

    CAnalyserDocument& m_document;
    int m_current = 0;
    /// Per graph, one edit box per range value in RangeIndex order.
    std::array<std::array<QLineEdit*, 6>, 2> m_edits{};
    std::vector<GaitRanges> m_ranges;
    QListWidget* m_list = nullptr;
};

} // namespace analyser
