/*
 * Describes the About box as plain data: title, font, icon, version line and the rectangles they
 * and the OK button take, for uikit's About dialog to show.
 */
#include "markora/ui/markora_about.h"

#include "markora/ui/markora_icon.h"
#include "uikit/dialog_font.h"

namespace markora {

uikit::AboutBox MarkoraAbout()
{
    return {.title = QStringLiteral("About Markora"),
            .font = uikit::DialogFont(QStringLiteral("Arial Unicode MS")),
            .size = QSize(235, 55),
            .icon = MarkoraIcon(),
            .iconRect = QRect(11, 17, 22, 22),
            .texts = {{QStringLiteral("Markora Version 1.0"), QRect(40, 10, 119, 10)}},
            .okRect = QRect(178, 7, 50, 16)};
}

} // namespace markora
