#pragma once

#include <QDialog>

namespace skelvio {

/// The About box (dialog 100): version, purpose and the mouse controls of the view.
class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};

} // namespace skelvio
