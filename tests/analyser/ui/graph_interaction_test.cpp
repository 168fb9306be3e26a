/*
 * Drives the analyser window with synthetic mouse, button and menu events and checks the ranges,
 * cursor, read-out and painting that result. Expected ranges are worked out here from pixel
 * positions, by a linear map over the two plot rectangles, and compared with what the document's
 * records hold afterwards. The fixture opens the window and adds two gaits before each test.
 * Within a test the steps share the window's mode, selection and ranges, so their order matters,
 * and the table-driven tests rely on it too.
 */
#include "analyser/ui/visibility_setting.h"
#include "analyser_fixture.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QPushButton>

namespace analyser::test {
namespace {

// Pixel edges of the two plots in graph-area coordinates. The divisors used below follow from
// them: 735 - 70 = 665 columns of time, 265 - 35 = 230 rows of upper values and 475 - 305 = 170
// rows of lower ones.
constexpr int kLeft = 70, kRight = 735;
constexpr int kUpperTop = 35, kUpperBottom = 265;
constexpr int kLowerTop = 305, kLowerBottom = 475;

// Column 70 gives the minimum time and column 735 the maximum. Nothing is clamped: column 60 gives
// the minimum less 10/665 of the span, which the case with the grown border needs. The cast to
// double keeps the quotient from being cut to an integer.
double TimeAt(const Ranges& r, int x) { return r[kTimeMin] + double(x - kLeft) / (kRight - kLeft) * (r[kTimeMax] - r[kTimeMin]); }
// The top row gives the minimum, so values grow downwards. With rows 35 to 265, row 150 is
// 115/230, exactly the middle of the range. Rows beyond the edges extrapolate, as columns do for
// time.
double ValueAt(const Ranges& r, int y, int top, int bottom)
{
    return r[kValueMin] + double(y - top) / (bottom - top) * (r[kValueMax] - r[kValueMin]);
}

// The tolerance grows with the expected size: 1e-9 for an expected 0, about 1e-7 for an expected
// 100. The constant part keeps a zero bound comparable.
void ExpectRanges(const Ranges& actual, const Ranges& expected)
{
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-9 * (1 + std::abs(expected[i]))) << "range " << i;
}

// The ranges come in by value, so the caller's copy stays as it was. Nested in WithValue, this
// replaces four of the six entries and leaves the UR pair alone.
Ranges WithTime(Ranges r, double min, double max)
{
    r[kTimeMin] = min;
    r[kTimeMax] = max;
    return r;
}

Ranges WithValue(Ranges r, double min, double max)
{
    r[kValueMin] = min;
    r[kValueMax] = max;
    return r;
}

// Counts the paint events that reach one widget. They are seen through an event filter, so the
// widget itself needs no change.
class PaintCounter : public QObject {
public:
    // Qt drops the filter when this object is destroyed, so a counter can be a local variable of a
    // test.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    // Reads and clears in one step, so a call reports just the paints since the call before it.
    int Take() { return std::exchange(m_count, 0); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_count;
        // Returning false passes the event on to the widget; true would swallow the paint and
        // change what is being measured.
        return false;
    }

private:
    int m_count = 0;
};

class GraphInteraction : public AnalyserWindowTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, because opening and adding gaits build on what it prepares.
        AnalyserWindowTest::SetUp();
        Open();
        AddGaits(2);
    }
    // The reference points into the document and shows later changes. A test that needs the state
    // before an action copies it into a Ranges value first. An index without a record makes at()
    // throw.
    const Ranges& Upper(int i) const { return window->Document().UpperRecords().at(i).GetRanges(); }
    const Ranges& Lower(int i) const { return window->Document().LowerRecords().at(i).GetRanges(); }
    void Click(int id) { QTest::mouseClick(Control<QWidget>(id), Qt::LeftButton); }
    // sendEvent delivers the event before it returns, so the menu has been dealt with by then. An
    // answer therefore has to be queued in the prompt beforehand; without one the menu counts as
    // dismissed.
    void RightClick(QPoint p)
    {
        QContextMenuEvent event(QContextMenuEvent::Mouse, p, Area()->mapToGlobal(p));
        QApplication::sendEvent(Area(), &event);
    }
};

TEST_F(GraphInteraction, ZoomInByClickOrRectangle)
{
    const Ranges upper = Upper(0), lower = Lower(0);
    const double wt = upper[kTimeMax] - upper[kTimeMin];
    const double wv = upper[kValueMax] - upper[kValueMin];
    // A click keeps 0.8 of each span, 0.4 on either side of the release point; released at column
    // 100, the new centre lies 30/665 into the old time span. The lower expectations also take
    // their times from the upper ranges, because the graphs share the time axis. The value range
    // changes just in the graph that was hit.
    const struct {
        const char* name;
        QPoint press, release;
        Ranges upper, lower;
    } cases[] = {
        {"same column is a click, around the release",
         {100, 120},
         {100, 200},
         WithValue(WithTime(upper, TimeAt(upper, 100) - 0.4 * wt, TimeAt(upper, 100) + 0.4 * wt),
                   ValueAt(upper, 200, kUpperTop, kUpperBottom) - 0.4 * wv,
                   ValueAt(upper, 200, kUpperTop, kUpperBottom) + 0.4 * wv),
         WithTime(lower, TimeAt(upper, 100) - 0.4 * wt, TimeAt(upper, 100) + 0.4 * wt)},
        {"same row is a click too",
         {600, 50},
         {650, 50},
         WithValue(WithTime(upper, TimeAt(upper, 650) - 0.4 * wt, TimeAt(upper, 650) + 0.4 * wt),
                   ValueAt(upper, 50, kUpperTop, kUpperBottom) - 0.4 * wv,
                   ValueAt(upper, 50, kUpperTop, kUpperBottom) + 0.4 * wv),
         WithTime(lower, TimeAt(upper, 650) - 0.4 * wt, TimeAt(upper, 650) + 0.4 * wt)},
        {"rectangle in the upper graph, corners in any order",
         {400, 200},
         {100, 60},
         WithValue(WithTime(upper, TimeAt(upper, 100), TimeAt(upper, 400)),
                   ValueAt(upper, 60, kUpperTop, kUpperBottom), ValueAt(upper, 200, kUpperTop, kUpperBottom)),
         WithTime(lower, TimeAt(upper, 100), TimeAt(upper, 400))},
        {"rectangle in the lower graph, grown border included",
         {60, 320},
         {500, 485},
         WithTime(upper, TimeAt(upper, 60), TimeAt(upper, 500)),
         WithValue(WithTime(lower, TimeAt(upper, 60), TimeAt(upper, 500)),
                   ValueAt(lower, 320, kLowerTop, kLowerBottom), ValueAt(lower, 485, kLowerTop, kLowerBottom))},
        {"rectangle from one graph into the other changes nothing", {100, 100}, {300, 400}, upper, lower},
        {"click between the graphs changes nothing", {300, 285}, {300, 285}, upper, lower},
    };
    Click(1000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The ranges carry over from case to case, so each one starts with a reset. The reset
        // keeps the ZoomIn mode, which is why that button is clicked once, before the loop.
        Click(1019);
        Press(c.press);
        DragMove(c.release);
        Release(c.release);
        EXPECT_EQ(window->Document().Mode(), InteractionMode::ZoomIn);
        EXPECT_FALSE(window->Document().DragArmed());
        // No gait is selected, so a zoom has to reach both of them alike.
        for (int gait = 0; gait < 2; ++gait) {
            ExpectRanges(Upper(gait), c.upper);
            ExpectRanges(Lower(gait), c.lower);
        }
    }
}

TEST_F(GraphInteraction, ZoomOutUndoesAZoomInAtTheSamePoint)
{
    const Ranges start = Upper(0);
    const QPoint p(300, 150);
    const double t = TimeAt(start, p.x());
    const double v = ValueAt(start, p.y(), kUpperTop, kUpperBottom);
    Click(1000);
    Press(p);
    Release(p);
    // The first click has left a window of 0.8 of the starting spans, centred on p. Zooming out
    // now widens it by 1.25, and 0.8 * 1.25 = 1 restores the width, though not necessarily the
    // position.
    Click(1001);
    Press(p);
    // The zoom-out cursor is checked between press and release, while the button is held.
    EXPECT_TRUE(window->cursor().shape() == Qt::BitmapCursor);
    Release(p);
    const Ranges& r = Upper(0);
    const double wt = start[kTimeMax] - start[kTimeMin];
    const double wv = start[kValueMax] - start[kValueMin];
    EXPECT_NEAR(r[kTimeMax] - r[kTimeMin], wt, 1e-9);
    EXPECT_NEAR(r[kValueMax] - r[kValueMin], wv, 1e-9);
    // Centred on the values under the point at the second click.
    const double tZoomed = t - 0.4 * wt + double(p.x() - kLeft) / (kRight - kLeft) * 0.8 * wt;
    // Row 150 is the middle row, so the second term is 0.4 * wv and the centre stays at v. Column
    // 300 is 230/665 of the width, so the time centre moves to about t - 0.123 * wt.
    const double vZoomed = v - 0.4 * wv + double(p.y() - kUpperTop) / (kUpperBottom - kUpperTop) * 0.8 * wv;
    EXPECT_NEAR((r[kTimeMin] + r[kTimeMax]) / 2, tZoomed, 1e-9);
    EXPECT_NEAR((r[kValueMin] + r[kValueMax]) / 2, vZoomed, 1e-9);
    // Zooming the value axis must not touch the UR range, which has its own scale.
    EXPECT_EQ(r[kUrMin], start[kUrMin]);
    EXPECT_EQ(r[kUrMax], start[kUrMax]);
    EXPECT_NEAR(Lower(0)[kTimeMin], r[kTimeMin], 1e-12);
    EXPECT_NEAR(Lower(0)[kTimeMax], r[kTimeMax], 1e-12);
}

TEST_F(GraphInteraction, PanFollowsThePointerAndOnlyInsideAGraph)
{
    const Ranges upper = Upper(0), lower = Lower(0);
    const double wt = upper[kTimeMax] - upper[kTimeMin];
    const double wv = upper[kValueMax] - upper[kValueMin];
    Press({200, 100});
    EXPECT_EQ(window->Document().Mode(), InteractionMode::Pan);
    EXPECT_EQ(window->cursor().hotSpot(), QPoint(10, 10));
    DragMove({150, 130});
    // The picture follows the pointer. A drag of 50 columns to the left brings in later times, so
    // both time bounds grow; 30 rows down brings in smaller values, so both value bounds shrink.
    const double dt = 50.0 / 665 * wt;
    const double dv = -30.0 / 230 * wv;
    ExpectRanges(Upper(0), WithValue(WithTime(upper, upper[kTimeMin] + dt, upper[kTimeMax] + dt),
                                     upper[kValueMin] + dv, upper[kValueMax] + dv));
    // The graph that is not under the pointer takes over the time shift and keeps its values.
    ExpectRanges(Lower(1), WithTime(lower, lower[kTimeMin] + dt, lower[kTimeMax] + dt));

    // Out of the graphs nothing moves, and coming back causes no jump.
    const Ranges afterFirst = Upper(0);
    DragMove({150, 285});
    DragMove({600, 285});
    ExpectRanges(Upper(0), afterFirst);
    // The step is measured from the last pointer position, (600, 285), although that lay between
    // the graphs: 10 columns to the left. Measured from the last point inside a graph it would be
    // 440 columns to the right. The pointer is now in the lower graph, so the upper value range
    // stays.
    DragMove({590, 400});
    const double dt2 = 10.0 / 665 * wt;
    ExpectRanges(Upper(0), WithTime(afterFirst, afterFirst[kTimeMin] + dt2, afterFirst[kTimeMax] + dt2));
    Release({590, 400});
    EXPECT_EQ(window->Document().Mode(), InteractionMode::Arrow);
    EXPECT_FALSE(window->Document().DragArmed());
    EXPECT_EQ(window->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(GraphInteraction, PressOnTheBareWindowStartsAPanThatMovesNothing)
{
    const Ranges upper = Upper(0);
    QTest::mousePress(window.get(), Qt::LeftButton, {}, QPoint(762, 30));
    EXPECT_EQ(window->Document().Mode(), InteractionMode::Pan);
    // A move reports no changed button but lists the left one as held, which makes it a drag. Its
    // 50 rows would shift the value range if it counted for a graph.
    QMouseEvent move(QEvent::MouseMove, QPointF(763, 80), window->mapToGlobal(QPointF(763, 80)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &move);
    ExpectRanges(Upper(0), upper);
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, QPoint(763, 80));
    EXPECT_EQ(window->Document().Mode(), InteractionMode::Arrow);
}

TEST_F(GraphInteraction, SelectedGaitAloneIsZoomedAndReadOut)
{
    auto* coordinates = Control<QCheckBox>(1014);
    auto* label = Control<QLabel>(1017);
    coordinates->setChecked(true);

    Hover({300, 150});
    ASSERT_TRUE(label->isVisible());
    // With nothing selected and equal ranges throughout, the first record supplies the read-out.
    EXPECT_EQ(label->text().toStdString(), window->Document().UpperRecords()[0].FormatReadout(300, 150, "x"));
    // The label sits 25 columns to the right of the pointer, with its top on the pointer's row.
    EXPECT_EQ(label->geometry(), QRect(325, 150, 55, 40));
    Hover({300, 400});
    EXPECT_EQ(label->text().toStdString(), window->Document().LowerRecords()[0].FormatReadout(300, 400, "z"));
    Hover({300, 285});
    EXPECT_FALSE(label->isVisible());

    const Ranges gait0 = Upper(0);
    SelectGait(1);
    Click(1000);
    Press({300, 150});
    Release({300, 150});
    // With gait 1 selected the zoom leaves gait 0 alone. Both had the same ranges before, so gait
    // 0's old ranges also serve to show that gait 1 has changed.
    ExpectRanges(Upper(0), gait0);
    EXPECT_NE(Upper(1), gait0);
    EXPECT_FALSE(window->Document().AllRangesEqual());
    // The ranges now differ, but the selection settles which gait to read, so the read-out stays
    // available.
    EXPECT_TRUE(coordinates->isEnabled());
    Hover({200, 100});
    EXPECT_EQ(label->text().toStdString(), window->Document().UpperRecords()[1].FormatReadout(200, 100, "x"));

    auto* list = Control<QListWidget>(1048);
    const QPoint entry = list->visualItemRect(list->item(1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry);
    // A double click on the selected entry takes the selection away.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, entry);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, entry);
    EXPECT_TRUE(list->selectedItems().isEmpty());
    // Without a selection and with differing ranges, one pixel stands for a different value in
    // each gait, so the read-out is disabled and its label hidden.
    EXPECT_FALSE(coordinates->isEnabled());
    Hover({200, 100});
    EXPECT_FALSE(label->isVisible());

    // Resetting makes the ranges equal again, which is enough to enable the read-out without a
    // selection.
    Click(1019);
    EXPECT_TRUE(window->Document().AllRangesEqual());
    EXPECT_TRUE(coordinates->isEnabled());
}

// The label and the crosshair go when the pointer leaves the graphs for another control or the
// window.
TEST_F(GraphInteraction, ReadOutGoesWhenThePointerLeaves)
{
    auto* label = Control<QLabel>(1017);
    // Samples column 300 just below the upper plot's top edge. The pointer hovers at row 150, so
    // black up there comes from the vertical line of the crosshair.
    const auto crosshair = [this] { return Area()->grab().toImage().pixel(300, kUpperTop + 1) == qRgb(0, 0, 0); };
    Control<QCheckBox>(1014)->setChecked(true);
    const struct {
        const char* event;
        std::function<void()> act;
    } steps[] = {
        {"onto the gait list",
         [&] {
             QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), Control<QWidget>(1048)->mapToGlobal(QPointF(5, 5)));
             QApplication::sendEvent(Control<QWidget>(1048), &enter);
         }},
        {"out of the window",
         [&] {
             QEvent leave(QEvent::Leave);
             QApplication::sendEvent(window.get(), &leave);
         }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.event);
        // The preceding step has removed label and crosshair, so each step first brings them back
        // and proves it; otherwise their absence afterwards would show nothing.
        Hover({300, 150});
        ASSERT_TRUE(label->isVisible());
        ASSERT_TRUE(crosshair());
        step.act();
        EXPECT_FALSE(label->isVisible());
        EXPECT_FALSE(crosshair());
    }
}

// A release, "Reset" and Adjust gait's OK redraw the graphs, which takes the crosshair, and leave
// the label to the next move; Storno does nothing at all.
TEST_F(GraphInteraction, ReadOutLabelStaysUntilTheNextMoveAndStornoDoesNothing)
{
    auto* label = Control<QLabel>(1017);
    const auto crosshair = [this] { return Area()->grab().toImage().pixel(300, kUpperTop + 1) == qRgb(0, 0, 0); };
    // From the keyboard, so that the pointer stays over the graph.
    const auto press = [this](int id) { Control<QPushButton>(id)->click(); };
    Control<QCheckBox>(1014)->setChecked(true);
    press(1000);
    // The steps share the window: ZoomIn is set before the loop, and the zoom-out step ends by
    // choosing it again. The cancelled dialog is the step that queues no handler, and it is the
    // one where no redraw is expected.
    const struct {
        const char* event;
        std::function<void()> act;
        bool redrawn;
    } steps[] = {
        {"zoom in", [&] { Press({300, 150}); Release({300, 150}); }, true},
        {"zoom out", [&] { press(1001); Press({300, 150}); Release({300, 150}); press(1000); }, true},
        {"Adjust gait cancelled", [&] { press(1006); }, false},
        {"Adjust gait confirmed", [&] { prompt.QueueDialog([](QDialog& d) { d.accept(); }); press(1006); }, true},
        {"Reset", [&] { press(1019); }, true},
    };
    PaintCounter paints(Area());
    for (const auto& step : steps) {
        SCOPED_TRACE(step.event);
        Hover({300, 150});
        ASSERT_TRUE(label->isVisible());
        ASSERT_TRUE(crosshair());
        const QString text = label->text();
        // grab() inside crosshair() paints the area too, so the count is cleared after that check
        // and right before the step.
        paints.Take();
        step.act();
        // The count has to be taken before crosshair() is called again, since its grab would add a
        // paint.
        EXPECT_EQ(paints.Take() > 0, step.redrawn);
        EXPECT_TRUE(label->isVisible());
        EXPECT_EQ(label->text(), text);
        EXPECT_EQ(crosshair(), !step.redrawn);
    }
}

TEST_F(GraphInteraction, CrosshairAndRubberBandAreDrawnOverTheGraphs)
{
    const QRgb black = qRgb(0, 0, 0);
    auto pixel = [this](int x, int y) { return Area()->grab().toImage().pixel(x, y); };
    Control<QCheckBox>(1014)->setChecked(true);
    // Row 300 lies in the gap between the plots, which end at 265 and start at 305. It must not be
    // black beforehand, or the later check of the gap would mean nothing.
    ASSERT_NE(pixel(300, 300), black);
    Hover({300, 150});
    // The vertical line is sampled near the top of the upper plot and the bottom of the lower one,
    // the horizontal line near the right edge. The gap stays free, so the vertical line is
    // interrupted there.
    EXPECT_EQ(pixel(300, kUpperTop + 1), black);
    EXPECT_EQ(pixel(300, kLowerBottom - 1), black);
    EXPECT_EQ(pixel(kRight - 2, 150), black);
    EXPECT_NE(pixel(300, 300), black);

    // The read-out is switched off so that the black pixels below can come from the rubber band
    // and not from the crosshair.
    Control<QCheckBox>(1014)->setChecked(false);
    Click(1000);
    Press({120, 60});
    ASSERT_NE(pixel(120, 130), black);
    DragMove({400, 200});
    // The band runs from (120, 60) to (400, 200); the four samples lie on its left, top, right and
    // bottom sides, away from the corners.
    EXPECT_EQ(pixel(120, 130), black);
    EXPECT_EQ(pixel(250, 60), black);
    EXPECT_EQ(pixel(400, 130), black);
    EXPECT_EQ(pixel(250, 200), black);
}

TEST_F(GraphInteraction, RedrawOnlyWhereItShows)
{
    PaintCounter paints(Area());
    // Each row continues from the state the row before has left, such as the mode or the read-out
    // being on, so rows cannot be reordered freely. The number is the exact count of paints, which
    // catches a needless redraw as well as a missing one.
    const struct {
        const char* event;
        std::function<void()> act;
        int paints;
    } steps[] = {
        {"zoom-in button", [&] { Click(1000); }, 0},
        {"press in ZoomIn", [&] { Press({100, 100}); }, 0},
        {"move with a band", [&] { DragMove({200, 200}); }, 1},
        {"release", [&] { Release({200, 200}); }, 1},
        {"zoom-out button", [&] { Click(1001); }, 0},
        {"press in ZoomOut", [&] { Press({100, 100}); }, 0},
        {"release in ZoomOut", [&] { Release({100, 100}); }, 1},
        {"arrow button", [&] { Click(1008); }, 0},
        {"press in Arrow", [&] { Press({100, 100}); }, 0},
        {"move while panning", [&] { DragMove({110, 100}); }, 1},
        {"release after pan", [&] { Release({110, 100}); }, 1},
        {"move without read-out", [&] { Hover({150, 150}); }, 0},
        {"move with read-out", [&] { Control<QCheckBox>(1014)->setChecked(true); Hover({150, 150}); }, 1},
        {"menu dismissed", [&] { RightClick({150, 150}); }, 0},
        {"menu command", [&] { prompt.QueueMenuChoice(159); RightClick({150, 150}); }, 1},
        {"reset", [&] { Click(1019); }, 1},
    };
    for (const auto& step : steps) {
        step.act();
        EXPECT_EQ(paints.Take(), step.paints) << step.event;
    }
    // Removing the first gait moves the others up, so index 0 is right until the list is empty.
    while (!window->Document().UpperRecords().empty()) {
        SelectGait(0);
        Click(1011);
    }
    // Throws away the paints caused by the removals, leaving just those of the reset.
    paints.Take();
    Click(1019);
    EXPECT_EQ(paints.Take(), 0) << "reset without a gait";
}

TEST_F(GraphInteraction, ContextMenusToggleTheirGraphsFlags)
{
    // The entries do not follow the stored order throughout: places 3 and 4 are swapped, so
    // command 157 toggles flag 4 and command 151 flag 3. The lower graph's flags follow the upper
    // ones, from 14 on.
    const struct {
        QPoint at;
        std::vector<int> commands;
        std::vector<int> flags; // flag toggled by each command, in stored order
        QStringList texts;
    } menus[] = {
        {{300, 100},
         {159, 154, 149, 157, 151, 160, 148, 150, 156, 152, 153, 155, 161, 162},
         {0, 1, 2, 4, 3, 5, 6, 7, 9, 8, 10, 11, 12, 13},
         {"ľavý bedrový kĺb", "ľavé koleno", "ľavý členok", "ľavé prsty", "ľavá päta", "pravý bedrový kĺb",
          "pravé koleno", "pravý členok", "pravé prsty", "pravá päta", "UR ľavé kol-čl-prsty",
          "UR ľavá kol-čl-päta", "UR pravé kol-čl-prsty", "UR pravá kol-čl-päta"}},
        {{300, 475},
         {163, 134, 136, 142, 140, 164, 135, 137, 143, 141, 144, 145, 165, 166},
         {14, 15, 16, 18, 17, 19, 20, 21, 23, 22, 24, 25, 26, 27},
         {"lavy bedrovy klb", "lave koleno", "lavy clenok", "lave prsty", "lava pata", "pravy bedrovy klb",
          "prave koleno", "pravy clenok", "prave prsty", "prava pata", "UR lave k-c-prsty", "UR lava k-c-pata",
          "UR prave k-c-prsty", "UR prava k-c-pata"}},
    };
    const Ranges ranges = Upper(0);
    for (const auto& menu : menus) {
        for (std::size_t i = 0; i < menu.commands.size(); ++i) {
            SCOPED_TRACE(menu.commands[i]);
            // Toggles add up over the loops, so the state is read afresh for each command and the
            // tick marks are compared with it.
            const VisibilityFlags before = window->Document().Visibility();
            prompt.QueueMenuChoice(menu.commands[i]);
            RightClick(menu.at);
            // Asserted, not just expected, because the loop below indexes 14 entries.
            ASSERT_EQ(prompt.LastMenu().size(), 14u);
            for (std::size_t j = 0; j < 14; ++j) {
                EXPECT_EQ(prompt.LastMenu()[j].command, menu.commands[j]);
                EXPECT_EQ(prompt.LastMenu()[j].text, menu.texts[j]);
                EXPECT_EQ(prompt.LastMenu()[j].checked, before[menu.flags[j]]);
            }
            VisibilityFlags expected = before;
            expected[menu.flags[i]] = !expected[menu.flags[i]];
            // Comparing the whole set also shows that no other flag has changed, in either graph.
            EXPECT_EQ(window->Document().Visibility(), expected);
        }
    }
    ExpectRanges(Upper(0), ranges);
    const std::size_t popups = prompt.Popups();
    // One click falls between the plots, the other in the left margin at column 20; neither may
    // open a menu.
    RightClick({300, 285});
    RightClick({20, 100});
    EXPECT_EQ(prompt.Popups(), popups);
}

TEST_F(GraphInteraction, ResetFitsTheVisibleCurves)
{
    const Ranges automatic = Upper(0);
    Click(1000);
    Press({300, 150});
    Release({300, 150});
    ASSERT_NE(Upper(0), automatic);
    Click(1019);
    ExpectRanges(Upper(0), automatic);
    ExpectRanges(Upper(1), automatic);

    // Adding a gait after a zoom gives every gait the common automatic ranges again.
    Press({300, 150});
    // ZoomIn is still the mode after the reset, so this click zooms once more without the button.
    Release({300, 150});
    AddGaits(1); // the first walk once more: the union stays the same
    for (int gait = 0; gait < 3; ++gait)
        ExpectRanges(Upper(gait), automatic);
    SelectGait(2);
    Click(1011);

    // With every joint hidden, the value range comes from slot 0 alone.
    VisibilityFlags flags = window->Document().Visibility();
    // The first kJointSlots flags belong to the upper graph's joints; the rest keep their values.
    std::fill_n(flags.begin(), kJointSlots, false);
    window->Document().SetVisibility(flags);
    Click(1019);
    // The start values lie far outside the samples, so the first record replaces both. The search
    // spans all records because the automatic range is common to them.
    double lowest = 1e9, highest = -1e9;
    for (const GaitRecord& record : window->Document().UpperRecords()) {
        lowest = std::min(lowest, record.JointMin(0));
        highest = std::max(highest, record.JointMax(0));
    }
    EXPECT_EQ(Upper(0)[kValueMin], lowest);
    EXPECT_EQ(Upper(1)[kValueMax], highest);
}

} // namespace
} // namespace analyser::test
