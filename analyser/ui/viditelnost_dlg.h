#pragma once

#include <QDialog>
#include <array>

class QCheckBox;

namespace analyser {

class GraphPanel;

/// The Visibility dialog: one check box per curve of each graph, written back to the flags on OK.
class CViditelnostDlg : public QDialog {
    Q_OBJECT
public:
    CViditelnostDlg(GraphPanel& upperPanel, GraphPanel& lowerPanel, QWidget* parent = nullptr);

private:
    void OnOK();

    GraphPanel& m_upperPanel;
    GraphPanel& m_lowerPanel;
    std::array<QCheckBox*, 28> m_checks{};
};

} // namespace analyser
