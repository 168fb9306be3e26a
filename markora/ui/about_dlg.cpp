/*
 * Lays out a fixed-size box from dialog-unit rectangles and closes it through accept when OK is
 * clicked.
 */
#include "markora/ui/about_dlg.h"

#include "uikit/dialog_font.h"
#include "uikit/dialog_units.h"
#include "markora/ui/markora_icon.h"

#include <QLabel>
#include <QPushButton>

namespace markora {

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About Markora"));
    setFont(uikit::DialogFont(QStringLiteral("Arial Unicode MS")));
    setFixedSize(uikit::DialogRect(0, 0, 235, 55).size());

    // The dialog is the parent of its widgets and deletes them, so no pointer is kept.
    auto* icon = new QLabel(this);
    icon->setPixmap(MarkoraIcon().pixmap(32, 32));
    icon->setGeometry(uikit::DialogRect(11, 17, 22, 22));

    auto* version = new QLabel(QStringLiteral("Markora Version 1.0"), this);
    version->setGeometry(uikit::DialogRect(40, 10, 119, 10));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setGeometry(uikit::DialogRect(178, 7, 50, 16));
    // As the default button it also answers Enter.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace markora
