/*
 * Drives the main window through controls looked up by numeric id: a test clicks them, queues
 * answers for the scripted prompt, then compares the gait list, the document's records and the
 * logged messages. The window is opened first and gaits are added after that, since the list, the
 * buttons' enabled state and the common ranges follow from the gaits loaded. A gait has the same
 * index in the list and in the records, so a removal has to move both together.
 */
#include "uikit/dialog_units.h"
#include "uikit/name_filters.h"
#include "analyser/ui/gait_list_entry.h"
#include "analyser/ui/okraje_dlg.h"
#include "analyser/ui/tabulka_dlg.h"
#include "analyser_fixture.h"
#include "support/dash_pattern.h"

#include "labfiles/trc_file.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace analyser::test {
namespace {

using MainWindow = AnalyserWindowTest;

TEST_F(MainWindow, ControlsCarryTheirIdsTextsAndPlaces)
{
    Open();
    EXPECT_EQ(window->windowTitle(), "Analyser");
    EXPECT_EQ(window->size(), QSize(900, 510));
    // Positions are in dialog units. A null text marks a control whose geometry alone is checked
    // in the loop.
    const struct {
        int id;
        const char* text;
        QRect units;
    } controls[] = {
        {1015, nullptr, {6, 7, 500, 300}},          {1048, nullptr, {513, 19, 77, 45}},
        {1010, "Add gait", {519, 70, 65, 14}},      {1011, "Remove gait", {519, 95, 65, 14}},
        {1006, "Adjust gait", {519, 120, 65, 14}},  {1005, "Visibility options", {519, 145, 65, 14}},
        {1000, "+", {516, 184, 20, 20}},            {1001, "-", {541, 184, 20, 20}},
        {1008, "sipka", {566, 184, 20, 20}},        {1014, "Display coordinates", {512, 215, 78, 10}},
        {1019, "Reset", {525, 234, 50, 14}},        {1018, "Show values", {517, 263, 65, 14}},
        {1, "Quit", {517, 286, 65, 14}},            {1017, nullptr, {505, 299, 8, 8}},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.id);
        QWidget* control = Control<QWidget>(c.id);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->geometry(), uikit::DialogRect(c.units.x(), c.units.y(), c.units.width(), c.units.height()));
        if (c.text == nullptr)
            continue;
        auto* button = qobject_cast<QAbstractButton*>(control);
        ASSERT_NE(button, nullptr);
        // A button drawn as an icon has its wording in the accessible name, so "sipka" is looked
        // for there and "Quit" in the visible text.
        const QString shown = button->icon().isNull() ? button->text() : button->accessibleName();
        EXPECT_EQ(shown, QString::fromUtf8(c.text));
        EXPECT_EQ(!button->icon().isNull(), c.id == 1000 || c.id == 1001 || c.id == 1008);
    }
    // A fixed pixel size, unlike the loop above, whose expected values come from DialogRect and
    // would move along with a changed unit conversion.
    EXPECT_EQ(Area()->size(), QSize(750, 488));
    EXPECT_TRUE(Control<QPushButton>(1)->isDefault());
    EXPECT_TRUE(Control<QLabel>(1017)->text().isEmpty());
    QStringList groups;
    for (auto* group : window->findChildren<QGroupBox*>())
        groups << group->title();
    // Sorting makes the comparison independent of the order in which findChildren walks the widget
    // tree.
    groups.sort();
    EXPECT_EQ(groups, QStringList({"Displayed gaits", "Graph toolbar"}));
}

TEST_F(MainWindow, AddGaitAsksForAJointTrackFile)
{
    Open();
    // No file is queued for this click, so the request is logged but the list count further down
    // stays 0.
    QTest::mouseClick(Control<QPushButton>(1010), Qt::LeftButton);
    // The joint-track files first and chosen by default, the lab files beside them.
    const auto asked = prompt.FileChoices();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kind, gait::test::ScriptedWindowPrompt::Kind::OpenFile);
    EXPECT_EQ(uikit::NameFilters(asked[0].request.filter),
              QStringList({"Skelvio Data files (*.skd)", "Lab files (*.trc *.c3d *.csv)"}));
    EXPECT_EQ(asked[0].request.defaultExtension, "skd");
    EXPECT_TRUE(asked[0].request.anyName) << "a typed name of a missing file is taken; reading it reports the failure";
    EXPECT_EQ(Control<QListWidget>(1048)->count(), 0);

    AddGaits(4);
    EXPECT_EQ(Control<QListWidget>(1048)->count(), 4);
    EXPECT_FALSE(Control<QPushButton>(1010)->isEnabled());
    EXPECT_TRUE(Control<QPushButton>(1006)->isEnabled());
    EXPECT_TRUE(Control<QPushButton>(1018)->isEnabled());
    // Comparing gaits 1 to 3 with gait 0 shows that the four share one set of ranges. With 15
    // frames the last one lies 14 intervals after the first, hence 14 / 25 = 0.56 s as the end of
    // time.
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(RangesOf(window->Document().UpperRecords()[i]), RangesOf(window->Document().UpperRecords()[0]));
        EXPECT_EQ(RangesOf(window->Document().LowerRecords()[i]), RangesOf(window->Document().LowerRecords()[0]));
    }
    // The longest walk sets the common time range: 15 frames at 25 per second.
    EXPECT_DOUBLE_EQ(window->Document().UpperRecords()[0].GetRange(kTimeMax), 14.0 / 25.0);
    // Calling the window directly goes past the disabled button, which would take no click; the
    // refusal has to leave the four records in place.
    EXPECT_FALSE(window->AddGaitFromPath(Q(folder / "walk0.skd")));
    EXPECT_EQ(window->Document().UpperRecords().size(), 4u);
}

// The lists show each gait's path, cut in the middle so that the file name stays in sight, with
// the whole path as tooltip and, as its icon, the line style its curves are drawn with; the
// entries follow the gaits when one is removed.
TEST_F(MainWindow, EntriesShowThePathCutInTheMiddleItsTooltipAndThePenOfTheGait)
{
    Open();
    AddGaits(4);
    // Lit pixels along the middle row of each gait's sample: the graphs' dash patterns.
    const auto lit = [](int position, int x) {
        // The position in the list picks the pattern. A sample of 36 pixels covers one and a half
        // periods of 18+6 and of 9+6+3+6, and six of 3+3.
        const std::vector<std::vector<int>> patterns = {{}, {18, 6}, {3, 3}, {9, 6, 3, 6}};
        return PatternLit(patterns[static_cast<std::size_t>(position)], x);
    };
    // `first` is the number of the walk expected in row 0: 0 with four gaits, 1 once walk0 is
    // gone. File names follow row + first but the pen the row alone, so after the removal walk1
    // must be drawn with the pattern walk0 had. A failed ASSERT leaves this lambda, not the test.
    const auto check = [&](QListWidget& list, int first) {
        ASSERT_EQ(list.count(), 4 - first);
        for (int row = 0; row < list.count(); ++row) {
            SCOPED_TRACE(row);
            const std::string file = "walk" + std::to_string(row + first) + ".skd";
            const QString path = Q(folder / file);
            EXPECT_EQ(list.item(row)->text(), path);
            EXPECT_EQ(list.item(row)->toolTip(), path);
            // The list has no room for the whole path: it is cut (ElidedPath, below), not scrolled.
            ASSERT_GT(list.fontMetrics().horizontalAdvance(path), list.viewport()->width());
            EXPECT_LE(list.visualItemRect(list.item(row)).right(), list.viewport()->width());
            EXPECT_EQ(list.horizontalScrollBar()->maximum(), 0);
            const QImage sample = list.item(row)->icon().pixmap(list.iconSize()).toImage();
            ASSERT_EQ(sample.width(), 36);
            for (int x = 0; x < sample.width(); ++x)
                EXPECT_EQ(sample.pixelColor(x, sample.height() / 2) == Qt::black, lit(row, x)) << "x " << x;
        }
    };
    check(*Control<QListWidget>(1048), 0);
    {
        // Shown before the check because the viewport's width and the item rectangles depend on
        // the layout, which Qt completes on show. The block destroys the dialog before the gaits
        // change below.
        COkrajeDlg adjust(window->Document(), window.get());
        adjust.show();
        check(*uikit::FindControl<QListWidget>(&adjust, 1048), 0);
    }
    {
        CTabulkaDlg table(window->Document().UpperRecords(), window->Document().LowerRecords(), window.get());
        table.show();
        check(*table.GaitList(), 0);
    }
    SelectGait(0);
    QTest::mouseClick(Control<QPushButton>(1011), Qt::LeftButton);
    check(*Control<QListWidget>(1048), 1);

    // The folders are cut in the middle; a file name too long for the room alone loses its start.
    const QFontMetrics metrics = Control<QListWidget>(1048)->fontMetrics();
    const QString ellipsis(QChar(0x2026));
    const QString longPath = "/home/user/gait/sessions/2024/walk0.skd";
    // The room is given as a sample text and measured in the list's own font, so no pixel widths
    // are fixed here. In the first case the whole path fits and must come back uncut.
    const struct {
        QString room;  // text as wide as the room
        QString start, end;
    } cases[] = {
        {longPath, longPath, longPath},
        {"/home/u" + ellipsis + "/walk0.skd", "/h", "/walk0.skd"},
        {ellipsis + "walk0.skd", ellipsis, "walk0.skd"},
        {ellipsis + "lk0.skd", ellipsis, "0.skd"},
    };
    for (const auto& c : cases) {
        const int room = metrics.horizontalAdvance(c.room);
        const QString shown = ElidedPath(longPath, metrics, room);
        SCOPED_TRACE(shown.toStdString());
        EXPECT_LE(metrics.horizontalAdvance(shown), room);
        EXPECT_TRUE(shown.startsWith(c.start) && shown.endsWith(c.end));
    }
}

TEST_F(MainWindow, UnreadableFileIsNamedAndNotAdded)
{
    Open();
    AddGaits(1);
    std::filesystem::create_directories(folder / "folder.skd");
    {
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before the window reads it.
        std::ofstream(folder / "words.skd") << "twenty five\r\n";
    }
    // Three ways to fail: no such file, a directory with a fitting name, and a text without
    // numbers. The one gait added before must stay the only one.
    for (const auto& bad : {folder / "absent.skd", folder / "folder.skd", folder / "words.skd"}) {
        SCOPED_TRACE(bad.string());
        prompt.ClearLog();
        prompt.QueueFile(bad);
        QTest::mouseClick(Control<QPushButton>(1010), Qt::LeftButton);
        ASSERT_EQ(prompt.Told().size(), 1u);
        EXPECT_THAT(prompt.Told()[0].text, testing::HasSubstr(bad.string()));
        EXPECT_EQ(Control<QListWidget>(1048)->count(), 1);
        EXPECT_EQ(window->Document().UpperRecords().size(), 1u);
        EXPECT_EQ(window->Document().LowerRecords().size(), 1u);
    }

    // A body cut short keeps the complete frames, with a warning that says so.
    const auto walk = WriteWalk(folder / "short.skd", 5);
    // Losing 30 bytes breaks the last frame, so four are counted below. Unlike the cases above,
    // the file is still added.
    std::filesystem::resize_file(walk, std::filesystem::file_size(walk) - 30);
    prompt.ClearLog();
    ASSERT_TRUE(window->AddGaitFromPath(Q(walk)));
    ASSERT_EQ(prompt.Told().size(), 1u);
    EXPECT_EQ(prompt.Told()[0].icon, common::Prompt::Icon::Warning);
    EXPECT_THAT(prompt.Told()[0].text, testing::HasSubstr(walk.string()));
    EXPECT_EQ(window->Document().UpperRecords().back().FrameCount(), 4u);
    EXPECT_EQ(Control<QListWidget>(1048)->count(), 2);
}

// A lab file's markers: a preset's names are taken and told; names no preset knows open the
// dialog of the joints' markers, whose choice adds the gait; cancelling it refuses the file.
TEST_F(MainWindow, LabFileMarkersArePresetOrChosenInTheDialog)
{
    Open();
    // The files share one motion and differ in marker names alone. `markers` needs five entries to
    // match the five samples written per frame.
    const auto write = [this](const char* name, std::vector<std::string> markers) {
        labfiles::LabData lab;
        lab.frameRate = 50;
        lab.markers = std::move(markers);
        lab.frameCount = 4;
        // Samples are appended frame by frame, in marker order within a frame. Marker 4 of frame
        // 3, for example, gets x = 0.06 + 0.15 = 0.21 and height 0.03.
        const double heights[] = {0.9, 0.5, 0.1, 0.05, 0.03};
        for (std::size_t f = 0; f < 4; ++f)
            for (std::size_t m = 0; m < 5; ++m)
                lab.samples.push_back(common::Point3<double>{0.02 * double(f) + (m == 4 ? 0.15 : 0.0), heights[m], 0});
        EXPECT_TRUE(labfiles::WriteTrcFile(folder / name, lab).ok());
        return folder / name;
    };
    using Icon = common::Prompt::Icon;
    const struct {
        std::filesystem::path file;
        bool choose;      ///< the dialog opens; true: the five markers chosen, false: cancelled
        bool dialog;
        Icon icon;
        const char* told;
    } cases[] = {
        {write("pig.trc", {"LASI", "LKNE", "LANK", "LHEE", "LTOE"}), false, false, Icon::Information, "by the preset \"anterior iliac spine\""},
        {write("own.trc", {"a", "b", "c", "d", "e"}), true, true, Icon::Information, "L_HIP=a, L_KNEE=b, L_ANKLE=c, L_HEEL=d, L_TOES=e, as mapped by hand"},
        {write("cancel.trc", {"a", "b", "c", "d", "e"}), false, true, Icon::Error, "no preset finds a whole leg"},
    };
    int added = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string());
        prompt.ClearLog();
        prompt.QueueFile(c.file);
        // The answer is queued before the click because the dialog runs while the click is being
        // handled, within the same loop pass as the captured case.
        if (c.dialog)
            prompt.QueueDialog([&c](QDialog& dialog) {
                // Box ids and the entries taken both start at 1: slot 0 is box 1 with entry 1,
                // which the expected message names as marker a.
                for (int slot = 0; slot < 5; ++slot)
                    uikit::FindControl<QComboBox>(&dialog, 1 + slot)->setCurrentIndex(1 + slot);
                c.choose ? dialog.accept() : dialog.reject();
            });
        QTest::mouseClick(Control<QWidget>(1010), Qt::LeftButton);
        EXPECT_EQ(prompt.Dialogs(), c.dialog ? std::vector<std::string>{"Markers of the joints"} : std::vector<std::string>{});
        ASSERT_EQ(prompt.Told().size(), 1u);
        EXPECT_EQ(prompt.Told()[0].icon, c.icon);
        EXPECT_THAT(prompt.Told()[0].text, testing::HasSubstr(c.told));
        // An information message goes with an added gait and an error with a refused one, so the
        // expected count runs 1, 2, 2.
        added += c.icon == Icon::Information ? 1 : 0;
        EXPECT_EQ(Control<QListWidget>(1048)->count(), added);
    }
}

TEST_F(MainWindow, RemovalRenumbersAndKeepsRanges)
{
    Open();
    AddGaits(3);
    // Zoom gait 1 alone, so the remaining gaits' ranges differ and must stay as they are.
    SelectGait(1);
    QTest::mouseClick(Control<QPushButton>(1000), Qt::LeftButton);
    Press({300, 150});
    Release({300, 150});
    // A copy, since the document's own vector changes with the removal. Entries 1 and 2 must turn
    // up afterwards at 0 and 1.
    const std::vector<GaitRecord> before = window->Document().UpperRecords();
    const QString formerFirst = Control<QListWidget>(1048)->item(1)->text();

    SelectGait(0);
    QTest::mouseClick(Control<QPushButton>(1011), Qt::LeftButton);
    auto* list = Control<QListWidget>(1048);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), formerFirst);
    // The removal leaves nothing selected, and the second click on 1011 below relies on that.
    EXPECT_TRUE(list->selectedItems().isEmpty());
    EXPECT_EQ(RangesOf(window->Document().UpperRecords()[0]), RangesOf(before[1]));
    EXPECT_EQ(RangesOf(window->Document().UpperRecords()[1]), RangesOf(before[2]));
    EXPECT_EQ(window->Document().UpperRecords()[0].name(), before[1].name());
    EXPECT_FALSE(Control<QCheckBox>(1014)->isEnabled());
    EXPECT_TRUE(prompt.Told().empty());

    QTest::mouseClick(Control<QPushButton>(1011), Qt::LeftButton);
    ASSERT_EQ(prompt.Told().size(), 1u);
    EXPECT_EQ(prompt.Told()[0].text, "Neoznacili ste ziadnu chodzu!");
    EXPECT_EQ(prompt.Told()[0].caption, "Analyser");
    EXPECT_EQ(prompt.Told()[0].icon, common::Prompt::Icon::Warning);
    EXPECT_EQ(list->count(), 2);

    // A removal clears the selection, so row 0 is selected anew before each click.
    for (int left = 2; left > 0; --left) {
        SelectGait(0);
        QTest::mouseClick(Control<QPushButton>(1011), Qt::LeftButton);
    }
    EXPECT_EQ(list->count(), 0);
    EXPECT_TRUE(window->Document().LowerRecords().empty());
    // With no gaits left, adjusting and showing values go off, while check box 1014, off with two
    // gaits left, is on again.
    EXPECT_FALSE(Control<QPushButton>(1006)->isEnabled());
    EXPECT_FALSE(Control<QPushButton>(1018)->isEnabled());
    EXPECT_TRUE(Control<QPushButton>(1010)->isEnabled());
    EXPECT_TRUE(Control<QCheckBox>(1014)->isEnabled());
}

TEST_F(MainWindow, FifthSlotOpensAgainAfterARemoval)
{
    Open();
    AddGaits(4);
    // Taking out the third of four gaits leaves three, below the number at which the add button
    // goes off.
    SelectGait(2);
    QTest::mouseClick(Control<QPushButton>(1011), Qt::LeftButton);
    EXPECT_TRUE(Control<QPushButton>(1010)->isEnabled());
    EXPECT_EQ(window->Document().UpperRecords().size(), 3u);
}

} // namespace
} // namespace analyser::test
