/*
 * Fills in the description from which the shared About dialog is made: texts, font, icon and
 * rectangles, given as plain numbers without the conversion helpers.
 */
#include "analyser/ui/analyser_about.h"

#include "analyser/ui/analyser_icons.h"
#include "analyser/ui/dialog_font.h"

namespace analyser {

uikit::AboutBox AnalyserAbout()
{
    return {.title = QStringLiteral("About Ambulisk"),
            .font = DialogFont(),
            .size = QSize(235, 55),
            .icon = ApplicationIcon(),
            .iconRect = QRect(11, 17, 21, 20),
            .texts = {{QStringLiteral("Ambulisk Version 1.0"), QRect(40, 10, 119, 8)}},
            .okRect = QRect(178, 7, 50, 14)};
}

} // namespace analyser
