#pragma once

#include <QDialog>

namespace analyser {

/// The About box: the application icon, the version text and an OK button.
class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};

} // namespace analyser
