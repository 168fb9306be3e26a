/*
 * Drives CFrameDlg with synthetic mouse and context-menu events and checks the titles, markers,
 * labels, pixels and scale that result. The base fixture puts two markers on one frame of a
 * stream; the tests open a dialog on a panel of that stream and read the outcome back through the
 * stream itself. The derived fixture adds calibration drags, answers to the length dialog and a
 * default locale that is put back afterwards. Events are delivered synchronously, so a menu or
 * modal dialog blocks the sender: the timer that answers it has to be queued before the event that
 * opens it.
 */
#include "markora/model/video_stream.h"
#include "markora/ui/calibrate_dlg.h"
#include "markora/ui/frame_dlg.h"
#include "recording.h"
#include "support/scripted_prompt.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace markora {
namespace {

// Two markers 100 px apart in both directions, one labelled and one not, let a test tell which of
// them an action touched. Dialogs are locals of the test bodies, so they are gone before the
// stream and prompt they were given.
class FrameDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        stream.SetControlIds(kStream1ControlIds);
        stream.Attach(test::RecordingSource(8, 320, 240));
        // After GoTo(2) panel 0 shows frame 2 and panel 1 frame 3. A fatal failure here skips the
        // test body, which would otherwise work on the wrong frame.
        ASSERT_EQ(stream.GoTo(2), 0);
        markers().push_back({100, 50, false, PELVIS, 0});
        markers().push_back({200, 150, false, NOT_ASSIGNED, 0});
    }

    CMarkerList& markers() { return stream.markerLists().at(3); }  // panel 1 shows frame 3

    // `buttons` is what is held during the move; the event's own button stays NoButton, as Qt has
    // it for moves. With the defaults this is plain pointing, with LeftButton it is a step of a
    // drag.
    static void Move(QWidget& w, int x, int y, Qt::MouseButtons buttons = Qt::NoButton,
                     Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        QMouseEvent event(QEvent::MouseMove, QPointF(x, y), w.mapToGlobal(QPointF(x, y)), Qt::NoButton, buttons, keys);
        QApplication::sendEvent(&w, &event);
    }
    // Sends a press only, without a release. `alsoDown` adds buttons already held, so that a left
    // press can arrive while the right button is down.
    static void Click(QWidget& w, int x, int y, Qt::KeyboardModifiers keys, Qt::MouseButtons alsoDown = Qt::NoButton)
    {
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(x, y), w.mapToGlobal(QPointF(x, y)), Qt::LeftButton,
                          Qt::LeftButton | alsoDown, keys);
        QApplication::sendEvent(&w, &event);
    }

    CVideoStream stream;
    gait::test::ScriptedPrompt prompt;
};

TEST_F(FrameDlgTest, HoldsTheFrameAtItsOwnSizeAndNamesItInTheTitle)
{
    CFrameDlg dlg(stream.panel(1), prompt);
    EXPECT_EQ(dlg.size(), QSize(320, 240));
    EXPECT_EQ(dlg.windowTitle(), "Frame: 3,320 x 240");
    dlg.show();
    Move(dlg, 37, 211);
    EXPECT_EQ(dlg.windowTitle(), "Frame: 3,320 x 240, x: 37, y: 211");
    // A client area of another size maps the pointer back into the frame's pixels.
    dlg.resize(640, 120);
    // x: 201 * 320 / 640 = 100.5, cut to 100; y: 101 * 240 / 120 = 202. The two axes scale by
    // different factors, so mixing them up would show.
    Move(dlg, 201, 101);
    EXPECT_EQ(dlg.windowTitle(), "Frame: 3,320 x 240, x: 100, y: 202");
}

TEST_F(FrameDlgTest, PointingHighlightsAndOnlyAPlainLeftDragMoves)
{
    CFrameDlg dlg(stream.panel(1), prompt);
    dlg.show();
    // One pointer event and the state expected right after it. The steps build on each other: the
    // marker stays where the last real drag left it, so their order matters.
    struct Step {
        const char* what;
        int x, y;
        Qt::MouseButtons buttons;
        Qt::KeyboardModifiers keys;
        bool firstSelected;
        QPoint first;
    };
    // The highlight reaches 4 px but not 5: 96 is 4 left of 100 and highlights, 105 is 5 left of
    // 110 and does not. The refused drags to 130 and 140 end far from the marker, so they also
    // take its highlight away.
    const Step steps[] = {
        {"4 left of the marker highlights it", 96, 50, Qt::NoButton, Qt::NoModifier, true, {100, 50}},
        {"left drag moves it", 110, 60, Qt::LeftButton, Qt::NoModifier, true, {110, 60}},
        {"drag with Shift only points", 130, 60, Qt::LeftButton, Qt::ShiftModifier, false, {110, 60}},
        {"back on it", 112, 61, Qt::NoButton, Qt::NoModifier, true, {110, 60}},
        {"drag with both buttons only points", 112, 62, Qt::LeftButton | Qt::RightButton, Qt::NoModifier, true, {110, 60}},
        {"drag with Ctrl only points", 140, 62, Qt::LeftButton, Qt::ControlModifier, false, {110, 60}},
        {"5 left does not highlight", 105, 60, Qt::NoButton, Qt::NoModifier, false, {110, 60}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        Move(dlg, s.x, s.y, s.buttons, s.keys);
        EXPECT_EQ(markers()[0].selected, s.firstSelected);
        EXPECT_EQ(QPoint(markers()[0].x, markers()[0].y), s.first);
        // The other marker must stay unselected throughout, since a drag acts on what is
        // highlighted.
        EXPECT_FALSE(markers()[1].selected);
    }
}

TEST_F(FrameDlgTest, ShiftClickAddsCtrlClickDeletesOtherClicksDoNothing)
{
    CFrameDlg dlg(stream.panel(1), prompt);
    dlg.show();
    Click(dlg, 30, 40, Qt::ShiftModifier);
    ASSERT_EQ(markers().size(), 3u);
    EXPECT_EQ(markers()[2], (CMarker{30, 40, false, NOT_ASSIGNED, 0}));

    // Ctrl+click deletes the highlighted marker, so the pointer has to move onto it first.
    Move(dlg, 201, 149);  // highlights the second marker
    ASSERT_TRUE(markers()[1].selected);
    // Three near misses on a highlighted marker: both modifiers together, no modifier, and Ctrl
    // with the right button also down. None may add or delete.
    Click(dlg, 201, 149, Qt::ShiftModifier | Qt::ControlModifier);
    Click(dlg, 201, 149, Qt::NoModifier);
    Click(dlg, 201, 149, Qt::ControlModifier, Qt::RightButton);
    EXPECT_EQ(markers().size(), 3u);

    Click(dlg, 201, 149, Qt::ControlModifier);
    ASSERT_EQ(markers().size(), 2u);
    // The middle marker went: PELVIS keeps its place and the marker added at x = 30 moves up from
    // index 2 to 1.
    EXPECT_EQ(markers()[0].label, PELVIS);
    EXPECT_EQ(markers()[1].x, 30);
    Click(dlg, 5, 5, Qt::ControlModifier);  // nothing highlighted: nothing to delete
    EXPECT_EQ(markers().size(), 2u);
}

TEST_F(FrameDlgTest, ContextMenuCarriesTheLabelsWithTheCheckMarkOnTheMarkersLabel)
{
    CFrameDlg dlg(stream.panel(1), prompt);
    // Label 0 gives no menu at all, unlike the unknown labels 9 and -3 below, which give a full
    // menu without a check mark.
    EXPECT_EQ(dlg.MakeContextMenu(0), nullptr);
    const QStringList texts = {"NOT ASSIGNED", "", "PELVIS  (panva)", "FEMUR  (stehenna kost)",
                               "LOWER_LEG (kosti lytka)", "FOOT (lave chodidlo)", "TALUS (talus)", "TOE (prsty)"};
    // The command ids do not follow the positions: the first entry has the highest one. The
    // separator has none, and a property that is unset also reads as 0.
    const int commands[] = {32806, 0, 32800, 32801, 32802, 32803, 32804, 32805};
    // label -> position of the check mark, -1 for none
    const std::pair<int, int> cases[] = {{1, 0}, {2, 2}, {5, 5}, {7, 7}, {9, -1}, {-3, -1}};
    for (const auto& [label, checked] : cases) {
        SCOPED_TRACE(label);
        const auto menu = dlg.MakeContextMenu(label);
        ASSERT_NE(menu, nullptr);
        const QList<QAction*> actions = menu->actions();
        ASSERT_EQ(actions.size(), 8);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(actions[i]->isSeparator(), i == 1);
            EXPECT_EQ(actions[i]->text(), texts[i]);
            EXPECT_EQ(actions[i]->property("commandId").toInt(), commands[i]);
            EXPECT_EQ(actions[i]->isChecked(), i == checked) << i;
        }
    }
}

TEST_F(FrameDlgTest, RightClickShowsTheMenuCentredOnThePointerAndItsCommandRelabels)
{
    CFrameDlg dlg(stream.panel(1), prompt);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    auto rightClick = [&](QPoint at) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, dlg.mapToGlobal(at));
        QApplication::sendEvent(&dlg, &event);
    };

    // Would record and close a menu that opened by mistake, so that a failure is reported instead
    // of blocking the run.
    bool shown = false;
    QTimer::singleShot(0, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            shown = true;
            menu->close();
        }
    });
    rightClick(QPoint(10, 10));  // nothing highlighted: no menu, so nothing is waiting
    // Lets the first timer fire now. Left pending, it would run inside the second menu and close
    // that one before it is examined.
    QApplication::processEvents();
    EXPECT_FALSE(shown);

    // Highlights the PELVIS marker; the menu opens for the highlighted marker.
    Move(dlg, 100, 50);
    QRect menuGeometry;
    QStringList checked;
    // Runs while rightClick is still blocked in the menu. Geometry and check marks are copied out
    // because the menu is examined only after it has closed.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        menuGeometry = menu->geometry();
        for (QAction* a : menu->actions())
            if (a->isChecked())
                checked << a->text();
        menu->actions().at(5)->trigger();  // FOOT
        menu->close();
    });
    rightClick(QPoint(100, 50));
    EXPECT_EQ(checked, QStringList{"PELVIS  (panva)"});
    // One pixel of tolerance because the centre of a menu with an even width falls between two
    // pixels.
    EXPECT_NEAR(menuGeometry.center().x(), dlg.mapToGlobal(QPoint(100, 50)).x(), 1);
    EXPECT_EQ(menuGeometry.top(), dlg.mapToGlobal(QPoint(100, 50)).y());
    EXPECT_EQ(markers()[0].label, FOOT);
    EXPECT_EQ(markers()[1].label, NOT_ASSIGNED);

    // Still highlighted it is a red cross; once the pointer leaves, a disc of the new colour.
    QImage shot = dlg.grab().toImage();
    // The centre is covered by cross and disc alike; (102, 52), 2 px off on the diagonal, is bare
    // frame beside the cross but lies within the disc, so it tells the two apart.
    EXPECT_EQ(shot.pixel(100, 50), qRgb(255, 0, 0));
    EXPECT_EQ(shot.pixel(102, 52), qRgb(50, 100, 150));
    Move(dlg, 300, 10);
    shot = dlg.grab().toImage();
    EXPECT_EQ(shot.pixel(102, 52), qRgb(255, 0, 255));
    // The marker that was not relabelled keeps the colour of an unassigned one.
    EXPECT_EQ(shot.pixel(200, 150), qRgb(255, 0, 0));
}

TEST_F(FrameDlgTest, AFrameOfTheTrackedStretchNamesItsMissingJointsInTheCorner)
{
    // Frame 3 carries a hip label only: four joints missing. Frame 2, before any label, shows
    // no gaps; neither does frame 3 while its labels are not Track's.
    const struct {
        int panel;
        bool byTrack;
        bool named;
    } cases[] = {{1, true, true}, {0, true, false}, {1, false, false}};
    // Each row changes one condition of the first: the second the frame, the third who set the
    // labels. Only both together bring up the text.
    for (const auto& c : cases) {
        SCOPED_TRACE("panel " + std::to_string(c.panel) + (c.byTrack ? ", Track's labels" : ", labels by hand"));
        stream.SetLabelledByTrack(c.byTrack);
        CFrameDlg dlg(stream.panel(c.panel), prompt);
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        const QImage shot = dlg.grab().toImage();
        // Black just inside the bottom left corner is the backing of the text; (50, 100, 150) is
        // the picture itself. The bottom right corner must show the picture in each case, so the
        // text does not span the width.
        const QRgb corner = shot.pixel(2, shot.height() - 2);
        EXPECT_EQ(corner, c.named ? qRgb(0, 0, 0) : qRgb(50, 100, 150));
        EXPECT_EQ(shot.pixel(shot.width() - 2, shot.height() - 2), qRgb(50, 100, 150));
    }
}

} // namespace
} // namespace markora

namespace markora {
namespace {

class FrameDlgCalibrationTest : public FrameDlgTest {
protected:
    // Runs after a failed assertion too, so a test that switches the default locale does not pass
    // it on to the next.
    void TearDown() override { QLocale::setDefault(m_locale); }
    // Default-constructed, it takes the default locale as it was when the fixture was made, before
    // the test body could change it.
    const QLocale m_locale;

    // LeftButton is the button that went up; the held buttons are already empty, as Qt reports
    // them after a release.
    static void Release(QWidget& w, int x, int y)
    {
        QMouseEvent event(QEvent::MouseButtonRelease, QPointF(x, y), w.mapToGlobal(QPointF(x, y)), Qt::LeftButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &event);
    }
    /// Calibrate... from the menu and a drag from (x1, y1) to (x2, y2); `answer` runs on the
    /// length dialog when one opens. Whether it opened.
    bool Drag(CFrameDlg& dlg, int x1, int y1, int x2, int y2, const std::function<void(CCalibrateDlg&)>& answer)
    {
        const auto menu = dlg.MakeCalibrationMenu();
        EXPECT_EQ(menu->actions().size(), 1);
        EXPECT_EQ(menu->actions()[0]->text(), "Calibrate...");
        // Arms the dialog: the next left drag draws the calibration line instead of moving a
        // marker.
        menu->actions()[0]->trigger();
        bool asked = false;
        QTimer whenShown;  // gone with this call, so it never fires into another test
        whenShown.setSingleShot(true);
        QObject::connect(&whenShown, &QTimer::timeout, [&] {
            if (auto* ask = qobject_cast<CCalibrateDlg*>(QApplication::activeModalWidget())) {
                asked = true;
                answer(*ask);
                // An answer that was refused leaves the dialog open; without this reject its event
                // loop would never end and Release would not return.
                if (ask->isVisible())
                    ask->reject();
            }
        });
        // Started before the drag because Release returns only once the length dialog has closed.
        // If none opens, no event loop runs and `asked` stays false.
        whenShown.start(0);
        Click(dlg, x1, y1, Qt::NoModifier);
        Move(dlg, x2, y2, Qt::LeftButton);
        Release(dlg, x2, y2);
        return asked;
    }
    // accept() is called as OK would; on a refused text the dialog stays open, so callers cannot
    // take it as closed.
    static void Type(CCalibrateDlg& ask, const QString& metres)
    {
        ask.DistanceEdit()->setText(metres);
        ask.accept();
    }
    /// Whether the frame dialog shows the calibration line's yellow at client point (x, y).
    static bool ShowsLineAt(CFrameDlg& dlg, int x, int y)
    {
        const QImage shown = dlg.grab().toImage();
        // Also looks one pixel above and below, so rounding in how the line is drawn does not
        // matter. The points asked for are midpoints of the lines.
        for (int dy = -1; dy <= 1; ++dy)
            if (shown.pixelColor(x, y + dy) == QColor(Qt::yellow))
                return true;
        return false;
    }
};

TEST_F(FrameDlgCalibrationTest, ADraggedLineAndItsLengthSetTheStreamsScaleAndMoveNoMarker)
{
    CFrameDlg dlg(stream.panel(1), prompt);
    dlg.show();
    const CMarkerList before = markers();
    // 50 px, over the PELVIS marker.
    EXPECT_TRUE(Drag(dlg, 100, 50, 130, 90, [](CCalibrateDlg& ask) {
        EXPECT_EQ(ask.windowTitle(), "Calibrate");
        Type(ask, "0.5");
    }));
    // The text of the first entry is evaluated only when the check fails, that is, when the log
    // has an entry.
    EXPECT_TRUE(prompt.Log().empty()) << prompt.Log().front().text;
    ASSERT_TRUE(stream.calibration());
    // The drag goes 30 px across and 40 down, so it is 50 px long: 0.5 m / 50 px = 0.01 m per
    // pixel.
    EXPECT_DOUBLE_EQ(stream.calibration()->MetresPerPixel(), 0.01);
    EXPECT_EQ(markers(), before);
    EXPECT_FALSE(ShowsLineAt(dlg, 115, 70)) << "the line goes once it has served";
}

TEST_F(FrameDlgCalibrationTest, ShowsTheLinesLengthAndTheScaleBeforeOkAndKeepsTheLineOnARefusal)
{
    // With German as the default, the labels must show a decimal comma and the typed length may
    // use one.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    CFrameDlg dlg(stream.panel(1), prompt);
    dlg.show();
    EXPECT_TRUE(Drag(dlg, 10, 20, 210, 20, [&](CCalibrateDlg& ask) {
        EXPECT_EQ(ask.LengthLabel()->text(), "200,0 pixels");
        EXPECT_EQ(ask.ScaleLabel()->text(), "-") << "no scale before a length is typed";
        Type(ask, "two");
        EXPECT_TRUE(ask.isVisible()) << "a refused length keeps the dialog";
        EXPECT_TRUE(ShowsLineAt(dlg, 110, 20)) << "and the drawn line";
        ASSERT_EQ(prompt.Messages().size(), 1u);
        EXPECT_NE(prompt.Messages()[0].find("positive number of metres"), std::string::npos) << prompt.Messages()[0];
        ask.DistanceEdit()->setText("1,875");
        // 1.875 m over 200 px is 0.009375 m per pixel. The label follows the text as it changes,
        // before OK.
        EXPECT_EQ(ask.ScaleLabel()->text(), "0,009375 m/px");
        EXPECT_FALSE(stream.calibration()) << "nothing is set before OK";
        ask.accept();
    }));
    ASSERT_TRUE(stream.calibration());
    EXPECT_DOUBLE_EQ(stream.calibration()->MetresPerPixel(), 1.875 / 200);
}

// Either the locale's separator or a point is taken, with blanks around the number ignored. Both
// in one text are refused, since one would have to be a group separator.
TEST_F(FrameDlgCalibrationTest, TheLocalesDecimalSeparatorAndAPointAreTaken)
{
    const QLocale german(QLocale::German, QLocale::Germany), english(QLocale::English, QLocale::UnitedStates);
    const struct {
        QLocale locale;
        const char* text;
        std::optional<double> metres;
    } cases[] = {
        {german, "1,875", 1.875},
        {german, " 1.875 ", 1.875},
        {english, "1.875", 1.875},
        {english, "1,875", std::nullopt},  // a group separator there: never read as 1875
        {german, "1,8.75", std::nullopt},
        {german, "1.875,0", std::nullopt},
        {german, "", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadDistance(QString::fromLatin1(c.text), c.locale.decimalPoint()), c.metres)
            << c.text << " in " << c.locale.name().toStdString();
}

TEST_F(FrameDlgCalibrationTest, RefusesALineWithoutLengthAndADistanceThatIsNotPositive)
{
    // Each drag starts at (10, 10), so the first row ends where it began and is refused before the
    // length dialog; the others draw 30 px and are refused for their distance.
    const struct {
        int x2, y2;
        const char* metres;
        const char* says;
    } cases[] = {
        {10, 10, "1", "no length"},
        {40, 10, "0", "positive number of metres"},
        {40, 10, "-2", "positive number of metres"},
        {40, 10, "two", "positive number of metres"},
    };
    for (const auto& c : cases) {
        CFrameDlg dlg(stream.panel(1), prompt);
        dlg.show();
        // The prompt is shared by the rows; without clearing it the count of one message would
        // hold only for the first.
        prompt.ClearLog();
        const bool asked = Drag(dlg, 10, 10, c.x2, c.y2, [&](CCalibrateDlg& ask) { Type(ask, c.metres); });
        EXPECT_EQ(asked, c.x2 != 10) << "a line without length asks for no distance";
        ASSERT_EQ(prompt.Messages().size(), 1u) << c.metres;
        EXPECT_NE(prompt.Messages()[0].find(c.says), std::string::npos) << prompt.Messages()[0];
        EXPECT_EQ(prompt.Log().back().caption, "Markora");
        EXPECT_FALSE(stream.calibration());
    }
    // After a line without length the next drag tries again.
    CFrameDlg dlg(stream.panel(1), prompt);
    dlg.show();
    EXPECT_FALSE(Drag(dlg, 10, 10, 10, 10, [](CCalibrateDlg&) {}));
    // Pressed without going through the menu again: the refused line has left the dialog armed for
    // another.
    Click(dlg, 10, 10, Qt::NoModifier);
    Move(dlg, 40, 50, Qt::LeftButton);
    bool asked = false;
    QTimer::singleShot(0, [&] {
        if (auto* ask = qobject_cast<CCalibrateDlg*>(QApplication::activeModalWidget())) {
            asked = true;
            Type(*ask, "1");
        }
    });
    Release(dlg, 40, 50);
    EXPECT_TRUE(asked);
    ASSERT_TRUE(stream.calibration());
    // Again 30 across and 40 down, so 1 m over 50 px.
    EXPECT_DOUBLE_EQ(stream.calibration()->MetresPerPixel(), 1.0 / 50);
}

TEST_F(FrameDlgCalibrationTest, ShiftRightClickWhereNoMarkerIsHighlightedOffersCalibrate)
{
    CFrameDlg dlg(stream.panel(1), prompt);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    QStringList items;
    QTimer::singleShot(0, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* a : menu->actions())
                items << a->text();
            menu->close();
        }
    });
    // The same point gave no menu on a plain right click with nothing highlighted; Shift is what
    // brings up this one.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), dlg.mapToGlobal(QPoint(10, 10)), Qt::ShiftModifier);
    QApplication::sendEvent(&dlg, &event);
    EXPECT_EQ(items, QStringList{"Calibrate..."});
}

} // namespace
} // namespace markora
