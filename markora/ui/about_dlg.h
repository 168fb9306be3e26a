#pragma once

#include <QDialog>

namespace markora {

/// The About box: the icon, the version line and OK.
class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};

} // namespace markora
