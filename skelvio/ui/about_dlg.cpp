/*
 * Builds a fixed-size box completely in its constructor: an icon, two heading lines, a group with
 * three blocks of mouse help and an OK button. Sizes and places are given in dialog units and
 * turned into pixels by the uikit helpers, so layout changes are made in those units. The widgets
 * get a parent when created, and Qt deletes them with it.
 */
#include "skelvio/ui/about_dlg.h"

#include "uikit/dialog_font.h"
#include "uikit/dialog_units.h"
#include "skelvio/ui/skelvio_art.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace skelvio {

namespace {

// Places a top-left aligned label that its parent owns; rect counts from the parent's corner, so
// the help blocks restart at (6, 6) inside the group.
QLabel* Text(QWidget* parent, const QString& text, QRect rect)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(rect);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setProperty("dialogId", 100);
    setWindowTitle("About Skelvio");
    setFont(uikit::DialogFont(QStringLiteral("MS Sans Serif")));
    setFixedSize(uikit::DialogX(232), uikit::DialogY(214));

    auto* icon = new QLabel(this);
    icon->setPixmap(SkelvioIcon().pixmap(32, 32));
    icon->setGeometry(uikit::DialogRect(11, 10, 21, 20));

    Text(this, "Skelvio Version 0.8.7", uikit::DialogRect(40, 10, 180, 8));
    Text(this, "Human gait visualisation...", uikit::DialogRect(40, 22, 180, 8));

    auto* group = new QGroupBox(this);
    group->setGeometry(uikit::DialogRect(7, 36, 218, 150));
    Text(group,
         "3D model movement:\n\nNothing highlighted:\nmodel rotation ...... left mouse button + move\n"
         "model translation .. right mouse button + move",
         uikit::DialogRect(6, 6, 206, 48));
    Text(group,
         "Highlighted:\nbones x rotation ... left mouse button + move up (down)\n"
         "bones y rotation ... right mouse button + move up (down)\n"
         "bones z rotation ... both mouse buttons + move up (down)",
         uikit::DialogRect(6, 58, 206, 36));
    Text(group,
         "Common:\nzoom in ................ mouse wheel up\nzoom out .............. mouse wheel down\n"
         "reset camera ........ left double click\nreset model .......... right double click",
         uikit::DialogRect(6, 100, 206, 44));

    auto* ok = new QPushButton("OK", this);
    ok->setProperty("controlId", 1);
    ok->setDefault(true);
    ok->setGeometry(uikit::DialogRect(175, 192, 50, 14));
    // accept() hides the box and ends a modal exec(); Enter does the same, since OK is the default
    // button.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace skelvio
