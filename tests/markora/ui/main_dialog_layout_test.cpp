/*
 * Compares a freshly built main window with tables of what it should hold: controls by id, menu
 * entries by path and command number, and the About entry of the system menu. Each test makes its
 * own CMarkoraDlg and reads it through its accessors and Qt's child lookup, so the tests share no
 * window. Expected places are kept in dialog units and turned into pixels by uikit::DialogRect,
 * which is pinned by one worked rectangle. A recursive helper flattens the menu into lines of
 * text, so one list comparison covers nesting, order and command ids.
 */
#include "uikit/dialog_units.h"
#include "markora/ui/markora_dlg.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QSlider>
#include <QValidator>
#include <gtest/gtest.h>

namespace markora {
namespace {

// One expected control. `kind` must be the class name as Qt's meta-object spells it, with its
// namespace, and `text` is what TextOf reads back. The place stays in dialog units until the test
// converts it.
struct ControlCase {
    int id;
    const char* kind;
    const char* text;
    int x, y, w, h;
};

// Dialog 102: every control with an id, its kind, text and place in dialog units.
const ControlCase kControls[] = {
    {1016, "QGroupBox", "Sequence No. 1 - Not loaded", 7, 7, 649, 148},
    {1036, "QGroupBox", "", 14, 17, 154, 114},
    {1037, "QGroupBox", "", 174, 17, 154, 114},
    {1038, "QGroupBox", "", 334, 17, 154, 114},
    {1039, "QGroupBox", "", 494, 17, 154, 114},
    {1002, "markora::CPanelControl", "", 15, 27, 151, 98},
    {1003, "markora::CPanelControl", "", 175, 27, 151, 98},
    {1004, "markora::CPanelControl", "", 335, 27, 151, 98},
    {1005, "markora::CPanelControl", "", 495, 27, 151, 98},
    {1013, "QPushButton", "Prev", 14, 138, 50, 14},
    {1010, "QSlider", "", 65, 141, 210, 11},
    {1012, "QPushButton", "Next", 278, 138, 50, 14},
    {1032, "QLineEdit", "", 334, 138, 40, 14},
    {1033, "QPushButton", "Go", 379, 138, 26, 14},
    {1043, "QPushButton", "Play", 411, 138, 50, 14},
    {1017, "QGroupBox", "Sequence No. 2 - Not loaded", 7, 162, 649, 148},
    {1040, "QGroupBox", "", 14, 172, 154, 114},
    {1041, "QGroupBox", "", 174, 172, 154, 114},
    {1042, "QGroupBox", "", 334, 172, 154, 114},
    {1023, "QGroupBox", "", 494, 172, 154, 114},
    {1006, "markora::CPanelControl", "", 15, 182, 151, 98},
    {1007, "markora::CPanelControl", "", 175, 182, 151, 98},
    {1008, "markora::CPanelControl", "", 335, 182, 151, 98},
    {1009, "markora::CPanelControl", "", 495, 182, 151, 98},
    {1015, "QPushButton", "Prev", 14, 293, 50, 14},
    {1011, "QSlider", "", 65, 295, 210, 11},
    {1014, "QPushButton", "Next", 278, 293, 50, 14},
    {1034, "QLineEdit", "", 334, 293, 40, 14},
    {1035, "QPushButton", "Go", 380, 293, 26, 14},
    {1044, "QPushButton", "Play", 411, 293, 50, 14},
    {1047, "QProgressBar", "", 14, 327, 634, 14},
};

// Caption text has no common accessor in QWidget, so the kinds that carry one are tried in turn by
// qobject_cast, which gives null for a widget of another class.
QString TextOf(QWidget* w)
{
    if (auto* box = qobject_cast<QGroupBox*>(w))
        return box->title();
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->text();
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->text();
    // Sliders, the progress bar and the panels end here. A null QString compares equal to an empty
    // one, so their table rows hold "".
    return {};
}

TEST(MainDialogLayout, EveryControlHasItsIdKindTextAndPlace)
{
    CMarkoraDlg dlg;
    for (const ControlCase& c : kControls) {
        SCOPED_TRACE(c.id);
        QWidget* w = dlg.Control(c.id);
        // ASSERT rather than EXPECT, because the lines below dereference the widget. The trace
        // above names the id in the failure message.
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->property("controlId").toInt(), c.id);
        // This compares the exact class, so replacing a control by a subclass with its own
        // Q_OBJECT macro fails here, although a cast would still succeed.
        EXPECT_STREQ(w->metaObject()->className(), c.kind);
        EXPECT_EQ(TextOf(w), QString::fromLatin1(c.text));
        // geometry() is relative to the parent widget. A control moved into one of the group boxes
        // would report other numbers even if it looked the same on screen.
        EXPECT_EQ(w->geometry(), uikit::DialogRect(c.x, c.y, c.w, c.h));
    }
    // The numbers fit scaling the edges by 1.5 across and 1.625 down and then rounding: left 7
    // gives 10.5, so 11; right 656 gives 984, so the width is 984 - 11 = 973. Downwards 7 gives 11
    // and 155 gives 252, a height of 241.
    EXPECT_EQ(uikit::DialogRect(7, 7, 649, 148), QRect(11, 11, 973, 241));
    EXPECT_EQ(dlg.windowTitle(), "Markora");
}

TEST(MainDialogLayout, StartStateAndEditRules)
{
    CMarkoraDlg dlg;
    // A child of a hidden window reports isVisible() as false in any case, so the window must be
    // shown before the check on the progress bar means something.
    dlg.show();
    EXPECT_FALSE(dlg.Control(1047)->isVisible());
    auto* edit = static_cast<QLineEdit*>(dlg.Control(1032));
    // The mask drops the vertical flags, which are stored in the same value.
    EXPECT_EQ(edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(static_cast<QSlider*>(dlg.Control(1011))->tickPosition(), QSlider::NoTicks);
    int pos = 0;
    // validate() takes its text by non-const reference, hence a named variable for each input
    // instead of a literal.
    QString typed = QStringLiteral("1a");
    EXPECT_EQ(edit->validator()->validate(typed, pos), QValidator::Invalid);
    QString digits = QStringLiteral("15");
    EXPECT_EQ(edit->validator()->validate(digits, pos), QValidator::Acceptable);
}

// One line per menu entry: path of texts, command id (0 for a submenu, -1 for a separator).
QStringList MenuLines(const QMenu* menu, const QString& path)
{
    // A submenu gives a line with its text alone, followed by its own entries with a longer path.
    // A separator gives "|-", and a command ends in "=" and its number.
    QStringList lines;
    for (QAction* a : menu->actions()) {
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
        if (a->isSeparator()) {
            lines << path + "|-";
        } else if (a->menu()) {
            lines << path + a->text();
            lines << MenuLines(a->menu(), path + a->text() + ">");
        } else {
            // A missing commandId property reads as 0, so a forgotten id shows up as "=0" and
            // fails the comparison.
            lines << path + a->text() + "=" + QString::number(a->property("commandId").toInt());
        }
    }
    return lines;
}

TEST(MainDialogLayout, MenuHasEveryItemInOrderWithItsCommand)
{
    CMarkoraDlg dlg;
    auto* bar = dlg.findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QStringList lines;
    for (QAction* top : bar->actions()) {
        lines << top->text();
        // Each top-level entry has to own a menu, since MenuLines walks the pointer straight away.
        lines << MenuLines(top->menu(), top->text() + ">");
    }
    const QStringList expected = {
        "&File", "&File>Stream &1", "&File>Stream &1>&Open=32808", "&File>Stream &1>&Reset=32809",
        "&File>Stream &2", "&File>Stream &2>&Open=32810", "&File>Stream &2>&Reset=32811", "&File>|-",
        "&File>Export...=32850", "&File>Start Analyser=32820", "&File>Start Skelvio 2=32822", "&File>|-", "&File>Exit=57665",
        "View", "View>Video=32783", "View>Histogram=32812",
        "Tools", "Tools>Synchronization", "Tools>Synchronization>Find Samples=32813",
        "Tools>Synchronization>|-", "Tools>Synchronization>Lock=32814", "Tools>Synchronization>Unlock=32815",
        "Tools>Joints", "Tools>Joints>Segmentation=32816", "Tools>Joints>Sort=32817", "Tools>Joints>Track=32840", "Tools>Joints>|-",
        "Tools>Joints>Load=32818", "Tools>Joints>Save=32819", "Tools>Joints>|-",
        "Tools>Joints>Export by Label=32830", "Tools>Joints>Detection...=32860",
    };
    // Comparing whole lists also catches an extra, missing or moved entry, which a search for
    // single commands would let pass.
    EXPECT_EQ(lines, expected);
}

TEST(MainDialogLayout, ViewMenuMovesTheOnlyCheckMark)
{
    CMarkoraDlg dlg;
    EXPECT_TRUE(dlg.Command(32783)->isChecked());
    EXPECT_FALSE(dlg.Command(32812)->isChecked());
    EXPECT_FALSE(dlg.ShowsHistograms());
    // The check marks and ShowsHistograms() have to change together, so both are looked at after
    // the trigger.
    dlg.Command(32812)->trigger();
    EXPECT_FALSE(dlg.Command(32783)->isChecked());
    EXPECT_TRUE(dlg.Command(32812)->isChecked());
    EXPECT_TRUE(dlg.ShowsHistograms());
    dlg.Command(32812)->trigger();  // choosing the checked view again keeps it
    EXPECT_TRUE(dlg.Command(32812)->isChecked());
    dlg.Command(32783)->trigger();
    EXPECT_TRUE(dlg.Command(32783)->isChecked());
    EXPECT_FALSE(dlg.Command(32812)->isChecked());
    // The search goes through nested menus too and so meets the checkable 32830, whose state is
    // kept between windows. That option has to be off when this test runs.
    for (QAction* a : dlg.findChildren<QAction*>()) {
        const int id = a->property("commandId").toInt();
        if (id != 32783 && id != 32812) {
            EXPECT_FALSE(a->isChecked()) << id;
        }
    }
}

TEST(MainDialogLayout, SystemMenuHoldsTheAboutItem)
{
    CMarkoraDlg dlg;
    // The size is asserted first because front() on an empty list is undefined.
    ASSERT_EQ(dlg.SystemMenu()->actions().size(), 1);
    QAction* about = dlg.SystemMenu()->actions().front();
    EXPECT_EQ(about->text(), "&About Markora...");
    EXPECT_EQ(about->property("commandId").toInt(), 16);
}

} // namespace
} // namespace markora
