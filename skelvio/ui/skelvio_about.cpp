/*
 * Fills in the About box as plain data: texts, font, icon and rectangles, which the dialog shows
 * through uikit::CAboutDlg. The mouse help describes what CSkelvioDlg's event filter and the view
 * do, so a change to the controls needs a change here too.
 */
#include "skelvio/ui/skelvio_about.h"

#include "skelvio/ui/skelvio_art.h"
#include "uikit/dialog_font.h"

namespace skelvio {

uikit::AboutBox SkelvioAbout()
{
    // Designated initialisers must follow the order in which AboutBox declares its fields. The
    // group's texts are placed relative to groupRect: the last ends at 100 + 44 = 144, inside its
    // height of 150. The OK button's right edge, 175 + 50 = 225, lines up with the group's, 7 +
    // 218.
    return {.title = QStringLiteral("About Skelvio"),
            .font = uikit::DialogFont(QStringLiteral("MS Sans Serif")),
            .size = QSize(232, 214),
            .icon = SkelvioIcon(),
            .iconRect = QRect(11, 10, 21, 20),
            .texts = {{QStringLiteral("Skelvio Version 0.8.7"), QRect(40, 10, 180, 8)},
                      {QStringLiteral("Human gait visualisation..."), QRect(40, 22, 180, 8)}},
            .textAlignment = Qt::AlignLeft | Qt::AlignTop,
            .groupRect = QRect(7, 36, 218, 150),
            .groupTexts = {{QStringLiteral("3D model movement:\n\nNothing highlighted:\n"
                                           "model rotation ...... left mouse button + move\n"
                                           "model translation .. right mouse button + move"),
                            QRect(6, 6, 206, 48)},
                           {QStringLiteral("Highlighted:\nbones x rotation ... left mouse button + move up (down)\n"
                                           "bones y rotation ... right mouse button + move up (down)\n"
                                           "bones z rotation ... both mouse buttons + move up (down)"),
                            QRect(6, 58, 206, 36)},
                           {QStringLiteral("Common:\nzoom in ................ mouse wheel up\n"
                                           "zoom out .............. mouse wheel down\n"
                                           "reset camera ........ left double click\n"
                                           "reset model .......... right double click"),
                            QRect(6, 100, 206, 44)}},
            .okRect = QRect(175, 192, 50, 14),
            .dialogId = 100};
}

} // namespace skelvio
