#pragma once

#include <QDialog>
#include <array>

class QCheckBox;

namespace analyser {

class CAnalyserDocument;

/// The Visibility dialog: one check box per curve of each graph, written back to the document on OK.
class CViditelnostDlg : public QDialog {
    Q_OBJECT
public:
    explicit CViditelnostDlg(CAnalyserDocument& document, QWidget* parent = nullptr);

private:
    void OnOK();

    CAnalyserDocument& m_document;
    std::array<QCheckBox*, 28> m_checks{};
};

} // namespace analyser
