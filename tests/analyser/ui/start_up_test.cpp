/*
 * Follows the analyser's start from the command line to a filled window, and its visibility flags
 * from the settings to the document and back. The first tests call the argument parsers alone; the
 * others use the AnalyserWindowTest fixture, where walks and settings are prepared before Open and
 * then checked through the controls, the document and the prompt. Quitting with OK or Return
 * stores the flags, while Escape and closing drop the changes.
 */
#include "analyser/ui/analyser_app.h"
#include "analyser/ui/visibility_setting.h"
#include "analyser_fixture.h"

#include <QCheckBox>
#include <QPushButton>

namespace analyser::test {
namespace {

// The first argument after the program name that does not start with '-' or '/' decides, and its
// leading digits are the count. It decides even when it holds no number: "abc" and the empty
// argument give 0, and the "2" behind them is not looked at. "-1" counts as a switch, not as a
// negative number.
TEST(StartFileCount, FirstArgumentThatIsNoSwitch)
{
    const struct {
        QStringList arguments;
        int count;
    } cases[] = {
        {{"analyser"}, 0},
        {{"analyser", "2"}, 2},
        {{"analyser", "-x", "1abc"}, 1},
        {{"analyser", "/s", "3", "1"}, 3},
        {{"analyser", "-1"}, 0},
        {{"analyser", "abc", "2"}, 0},
        {{"analyser", "", "2"}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CAnalyserApp::StartFileCount(c.arguments), c.count) << c.arguments.join(' ').toStdString();
}

// The switch counts only directly after the program name. Behind a "2" it is ignored, and the file
// after it is not returned. The names come back as given, relative ones included.
TEST(OpenedFiles, OnlyAfterOpenAsTheFirstArgument)
{
    const struct {
        QStringList arguments;
        QStringList files;
    } cases[] = {
        {{"analyser", "--open", "/data/a.skd", "b.skd"}, {"/data/a.skd", "b.skd"}},
        {{"analyser", "--open"}, {}},
        {{"analyser", "2"}, {}},
        {{"analyser", "2", "--open", "a.skd"}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CAnalyserApp::OpenedFiles(c.arguments), c.files) << c.arguments.join(' ').toStdString();
}

using StartUp = AnalyserWindowTest;

// A count above the two handed-over files, such as "3", loads both and reports nothing. The order
// is fixed: a count of 1 means markora1.skd.
TEST_F(StartUp, CountChoosesTheHandedOverFiles)
{
    const QString first = Q(WriteWalk(folder / "data_an" / "markora1.skd", 8));
    const QString second = Q(WriteWalk(folder / "data_an" / "markora2.skd", 12, 30));
    const struct {
        const char* argument;
        QStringList entries;
    } cases[] = {
        {"0", {}}, {"1", {first}}, {"2", {first, second}}, {"3", {first, second}}, {"1abc", {first}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        Open(CAnalyserApp::StartFileCount({"analyser", c.argument}));
        QStringList entries;
        auto* list = Control<QListWidget>(1048);
        // The tooltip is compared because it carries the full path of the entry.
        for (int i = 0; i < list->count(); ++i)
            entries << list->item(i)->toolTip();
        EXPECT_EQ(entries, c.entries);
        // ASSERT rather than EXPECT, since the records are indexed further down.
        ASSERT_EQ(window->Document().UpperRecords().size(), std::size_t(c.entries.size()));
        ASSERT_EQ(window->Document().LowerRecords().size(), std::size_t(c.entries.size()));
        const bool loaded = !c.entries.isEmpty();
        EXPECT_EQ(Control<QPushButton>(1006)->isEnabled(), loaded);
        EXPECT_EQ(Control<QPushButton>(1018)->isEnabled(), loaded);
        // These two controls stay enabled even with no walk loaded, unlike 1006 and 1018 above.
        EXPECT_TRUE(Control<QPushButton>(1010)->isEnabled());
        EXPECT_TRUE(Control<QCheckBox>(1014)->isEnabled());
        EXPECT_FALSE(Control<QCheckBox>(1014)->isChecked());
        if (c.entries.size() == 2) {
            EXPECT_EQ(window->Document().UpperRecords()[0].FrameCount(), 8u);
            EXPECT_EQ(window->Document().UpperRecords()[1].FrameCount(), 12u);
            // The walks differ in length, 8 and 12 frames, yet both records must report the same
            // ranges.
            EXPECT_EQ(RangesOf(window->Document().UpperRecords()[0]), RangesOf(window->Document().UpperRecords()[1]));
        }
    }
    EXPECT_TRUE(prompt.Told().empty());
}

// No walk is written here, so both files of the count are absent. Each gets its own message, in
// file order, and the window still opens, with an empty list.
TEST_F(StartUp, MissingHandedOverFileIsReportedAndNotAdded)
{
    Open(2);
    EXPECT_EQ(Control<QListWidget>(1048)->count(), 0);
    EXPECT_TRUE(window->Document().UpperRecords().empty());
    EXPECT_TRUE(window->Document().LowerRecords().empty());
    ASSERT_EQ(prompt.Told().size(), 2u);
    EXPECT_THAT(prompt.Told()[0].text, testing::HasSubstr("markora1.skd"));
    EXPECT_THAT(prompt.Told()[1].text, testing::HasSubstr("markora2.skd"));
    EXPECT_FALSE(Control<QPushButton>(1006)->isEnabled());
}

using StoredVisibility = AnalyserWindowTest;

// The settings value has 28 characters, one flag each. '1' switches a curve on and any other
// character tried here switches it off, so "1x1y" is read as 1010. Characters past the 28th, such
// as the final "zz", are dropped. What quitting writes back is this cleaned form, not the text
// that was stored.
TEST_F(StoredVisibility, QuitWritesTheFlagsAsRead)
{
    const struct {
        // False leaves the key out altogether, which yields the default flags.
        bool stored;
        const char* value;
        const char* written;
    } cases[] = {
        {false, "", "1111100000101011111000001010"},
        {true, "1111111111111111111111111111", "1111111111111111111111111111"},
        {true, "1x1y000000000011111111111111zz", "1010000000000011111111111111"},
        // A shorter value keeps the default where it does not reach.
        {true, "0000", "0000100000101011111000001010"},
        // One position per character, however many bytes it takes.
        {true, "ľ111111111111111111111111111", "0111111111111111111111111111"},
        {true, "1€1" "0000000000000000000000000", "1010000000000000000000000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // Quitting stores a value, so without this the flags of one case would leak into the next.
        QSettings("Passolyt", "Analyser").clear();
        if (c.stored)
            Store(QString::fromUtf8(c.value));
        Open();
        EXPECT_EQ(FormatVisibility(window->Document().Visibility()), c.written);
        // Control 1 is the OK button; the value is checked in the document before the click and in
        // the settings after it.
        QTest::mouseClick(Control<QPushButton>(1), Qt::LeftButton);
        EXPECT_EQ(window->result(), QDialog::Accepted);
        EXPECT_EQ(Stored(), c.written);
    }
}

// Each Open builds on what the previous window left in the settings, so the order of the blocks
// matters.
TEST_F(StoredVisibility, ChangesSurviveQuitButNotEscapeOrClose)
{
    Open();
    window->show();
    window->Document().ToggleCurve(Graph::Upper, 9);
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_EQ(window->result(), QDialog::Rejected);
    EXPECT_FALSE(QSettings("Passolyt", "Analyser").contains("Analyser/visibility"));

    Open();
    // Curve 9 is off by default. Had the toggle before Escape been stored, it would be on here.
    EXPECT_FALSE(window->Document().CurveVisible(Graph::Upper, 9));
    window->show();
    window->Document().ToggleCurve(Graph::Upper, 9);
    window->close();
    EXPECT_FALSE(QSettings("Passolyt", "Analyser").contains("Analyser/visibility"));

    Open();
    window->show();
    window->Document().ToggleCurve(Graph::Lower, UrCurveIndex(3));
    QTest::keyClick(window.get(), Qt::Key_Return);
    EXPECT_EQ(window->result(), QDialog::Accepted);
    // Only the last character differs from the default: the final 1010 has become 1011.
    EXPECT_EQ(Stored(), "1111100000101011111000001011");

    Open();
    EXPECT_TRUE(window->Document().CurveVisible(Graph::Lower, UrCurveIndex(3)));
    // Both toggles of this curve were dropped with their windows, so saving the lower curve did
    // not bring them along.
    EXPECT_FALSE(window->Document().CurveVisible(Graph::Upper, 9));
}

} // namespace
} // namespace analyser::test
