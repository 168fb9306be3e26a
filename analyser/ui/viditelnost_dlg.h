#pragma once

#include "analyser/model/visibility_flags.h"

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
    std::array<QCheckBox*, kVisibilityLength> m_checks{};
};

} // namespace analyser
