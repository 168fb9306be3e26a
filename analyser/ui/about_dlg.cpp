/*
 * Builds a small fixed-size dialog whose controls are all laid out in the constructor; OK accepts
 * it, by a click or, as the default button, by Enter.
 */
#include "analyser/ui/about_dlg.h"

#include "analyser/ui/analyser_icons.h"
#include "analyser/ui/control_id.h"
#include "analyser/ui/dialog_font.h"
#include "uikit/dialog_units.h"

#include <QLabel>
#include <QPushButton>

namespace analyser {

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About Ambulisk"));
    setFixedSize(uikit::DialogSize(235, 55));
    setFont(DialogFont());

    // The controls are children of the dialog, so Qt deletes them with it and no pointers are
    // kept.
    auto* icon = new QLabel(this);
    icon->setPixmap(ApplicationIcon().pixmap(32, 32));
    icon->setGeometry(uikit::DialogRect(11, 17, 21, 20));

    auto* text = new QLabel(QStringLiteral("Ambulisk Version 1.0"), this);
    text->setGeometry(uikit::DialogRect(40, 10, 119, 8));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    SetControlId(ok, 1);
    ok->setGeometry(uikit::DialogRect(178, 7, 50, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace analyser
