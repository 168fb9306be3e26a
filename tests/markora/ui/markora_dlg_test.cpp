/*
 * Drives the main window through its commands and controls and checks positions, captions, marker
 * lists, prompts and written files. MarkoraDlgTest gives the window a ScriptedPrompt, so file
 * choices and answers are queued before the command that asks for them, and the log is read
 * afterwards. ExportDialogTest uses a window with its own prompt and answers the real Qt dialogs
 * from a timer. Both work on small recordings in a temporary folder and reach the streams through
 * dlg.Pair(), often editing marker lists directly to set up a case. Where a click opens a modal
 * dialog, the code that closes it is scheduled first, because the click returns after the dialog
 * has closed.
 */
#include "support/scripted_prompt.h"
#include "markora/model/stream_pair.h"
#include "markora/model/video_stream.h"
#include "markora/ui/frame_dlg.h"
#include "markora/ui/markora_dlg.h"
#include "labfiles/calibration.h"
#include "recording.h"
#include "support/file_text.h"
#include "support/temp_dir.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QFileDialog>
#include <QMessageBox>
#include <QMouseEvent>
#include <QMenu>
#include <QProgressBar>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <gtest/gtest.h>

namespace markora {
namespace {

// Fixture with two recordings of different length and size, so mixing up the streams shows in the
// captions and ranges. SetUp writes the files but opens neither; a test starts with both streams
// unloaded.
class MarkoraDlgTest : public ::testing::Test {
protected:
    MarkoraDlgTest() : dlg(&prompt) {}

    void SetUp() override
    {
        // Stream 1 has 10 frames with a red square moving right, stream 2 has 20 frames.
        test::WriteRecording(walk1, 10, 320, 240, [](int f, test::Picture& p) { p.Fill(40 + 10 * f, 100, 46 + 10 * f, 106, 0, 0, 255); });
        test::WriteRecording(walk2, 20, 160, 120);
    }

    // Goes the way of File > Stream > Open. The path must be queued before the trigger, because
    // the command asks for it while it runs.
    void Open(int n, const std::filesystem::path& path)
    {
        prompt.QueueFile(path);
        dlg.Command(n == 1 ? 32808 : 32810)->trigger();
    }
    void OpenBoth()
    {
        Open(1, walk1);
        Open(2, walk2);
    }
    void Click(int id) { static_cast<QAbstractButton*>(dlg.Control(id))->click(); }
    // setText() does not pass through the edit's validator, so tests can put in text that typing
    // would refuse, such as "12abc".
    void Go(int n, const char* text)
    {
        static_cast<QLineEdit*>(dlg.Control(n == 1 ? 1032 : 1034))->setText(QString::fromLatin1(text));
        Click(n == 1 ? 1033 : 1035);
    }
    // Meant for group boxes and buttons: an id that is not a group box is cast to a button without
    // a check.
    QString Text(int id) const
    {
        QWidget* w = dlg.Control(id);
        if (auto* box = qobject_cast<QGroupBox*>(w))
            return box->title();
        return static_cast<QAbstractButton*>(w)->text();
    }
    QSlider& Trackbar(int n) { return *static_cast<QSlider*>(dlg.Control(n == 1 ? 1010 : 1011)); }
    // The position is relative to the stream's start, which a lock moves. With the start at frame
    // 4, absolute frame 6 reads as 2.
    int Position(int n) { return dlg.Pair().Stream(n).RelativePosition(); }

    // Declared before the paths built from it and before the window, so the folder is created
    // first and outlives both.
    gait::test::TempDir dir;
    std::filesystem::path walk1 = dir / "walk1.avi";
    std::filesystem::path walk2 = dir / "walk2.avi";
    // Must stay above `dlg`: members are built in this order and destroyed in reverse, so the
    // prompt exists for as long as the window that was given its address.
    gait::test::ScriptedPrompt prompt;
    CMarkoraDlg dlg;
};

TEST_F(MarkoraDlgTest, OpeningShowsTheStatusCaptionsFrameCaptionsAndTrackbarRanges)
{
    EXPECT_EQ(Text(1016), "Sequence No. 1 - Not loaded");
    Click(1012);  // Next before any video: nothing happens
    EXPECT_EQ(Position(1), 0);
    OpenBoth();
    // Two entries for two openings: the Next click on the unloaded stream put up no message.
    EXPECT_EQ(prompt.Log().size(), 2u);
    EXPECT_EQ(prompt.Log()[0].text,
              "AVI Files (*.avi)|*.avi|Videos (*.mp4 *.mov *.mkv *.avi)|*.mp4;*.mov;*.mkv;*.avi|All files|*||");
    EXPECT_EQ(Text(1016), "Stream 1, Length: 10 frames, Synchronized: No");
    EXPECT_EQ(Text(1017), "Stream 2, Length: 20 frames, Synchronized: No");
    // The range ends at length - 4, where the four panels show the last four frames: 10 - 4 = 6
    // shows frames 6 to 9, and 20 - 4 = 16 shows 16 to 19.
    EXPECT_EQ(Trackbar(1).maximum(), 6);
    EXPECT_EQ(Trackbar(2).maximum(), 16);
    EXPECT_EQ(Text(1036), "F: 0");
    // 1039 and 1023 are the fourth boxes of the two rows, so they show position + 3. The number
    // 1023 lies outside the run 1040 to 1042 of its neighbours.
    EXPECT_EQ(Text(1039), "F: 3");
    EXPECT_EQ(Text(1023), "F: 3");
    prompt.QueueFile(std::nullopt);  // a cancelled dialog changes nothing
    dlg.Command(32808)->trigger();
    EXPECT_EQ(Text(1016), "Stream 1, Length: 10 frames, Synchronized: No");
}

TEST_F(MarkoraDlgTest, OpeningAFileThatIsNoVideoTellsAndKeepsTheStream)
{
    Open(1, walk1);
    // Moves off position 0 so that a stream reset by the failed opening would be noticed. The
    // marker added next does the same for the marker lists.
    Click(1012);
    dlg.Pair().Stream(1).markerLists().at(2).push_back({5, 5, false, PELVIS, 0});
    const auto garbage = dir / "notes.avi";
    // The unnamed stream is closed at the end of this statement, so the file is complete before it
    // is opened as a video.
    std::ofstream(garbage) << "not a video";
    for (const auto& bad : {garbage, dir / "missing.avi"}) {
        SCOPED_TRACE(bad.string());
        // Leaves this round's message alone in the log, so the count of one below holds for both
        // bad files.
        prompt.ClearLog();
        Open(1, bad);
        ASSERT_EQ(prompt.Messages().size(), 1u);
        const auto& told = prompt.Log().back();
        // The file name may stand in the message or in its detail; the joined text accepts either.
        EXPECT_NE((told.text + told.detail).find(bad.filename().string()), std::string::npos);
        EXPECT_EQ(Text(1016), "Stream 1, Length: 10 frames, Synchronized: No");
        EXPECT_EQ(Position(1), 1);
        EXPECT_EQ(Trackbar(1).value(), 1);
        EXPECT_EQ(dlg.Pair().Stream(1).markerLists().at(2).size(), 1u);
    }
}

TEST_F(MarkoraDlgTest, NavigationMovesOneStreamOrBothWhileLocked)
{
    OpenBoth();
    dlg.show();
    // The steps form one running story: each starts from the positions the one before left, so
    // moving or removing a step changes the numbers expected after it.
    struct Step {
        const char* what;
        std::function<void()> act;
        int pos1, pos2;
    };
    // Locking at 4 and 9 makes both positions 0. Two steps later the unlock gives back absolute
    // frames, 4 + 2 = 6 and 9 + 2 = 11. Next can reach 10 - 3 = 7 in stream 1, while Go already
    // refuses 7.
    const Step steps[] = {
        {"Next 1", [&] { Click(1012); }, 1, 0},
        {"Next 2", [&] { Click(1014); }, 1, 1},
        {"Prev 1", [&] { Click(1013); }, 0, 1},
        {"Prev 1 at 0", [&] { Click(1013); }, 0, 1},
        {"Enter in edit 1 goes and keeps the window open", [&] {
             auto* edit = static_cast<QLineEdit*>(dlg.Control(1032));
             edit->setText("3");
             // Return in a dialog's edit can also press a default button or close the dialog; the
             // visibility check rules that out.
             QTest::keyClick(edit, Qt::Key_Return);
             EXPECT_TRUE(dlg.isVisible());
         }, 3, 1},
        {"Go 1 to 5", [&] { Go(1, "5"); }, 5, 1},
        {"Go 2 reads 12abc as 12", [&] { Go(2, "12abc"); }, 5, 12},
        {"Go 2 with an empty edit goes to 0", [&] { Go(2, ""); }, 5, 0},
        {"Go 1 to L - 3 is refused", [&] { Go(1, "7"); }, 5, 0},
        {"trackbar 2 dragged to 9", [&] { Trackbar(2).setSliderPosition(9); }, 5, 9},
        {"trackbar 1 page step", [&] { Trackbar(1).triggerAction(QAbstractSlider::SliderSingleStepSub); }, 4, 9},
        {"Reset 2", [&] { dlg.Command(32811)->trigger(); }, 4, 0},
        {"Go 2 to 9", [&] { Go(2, "9"); }, 4, 9},
        {"Lock: both at relative 0", [&] { dlg.Command(32814)->trigger(); }, 0, 0},
        {"locked Next 2 steps both", [&] { Click(1014); }, 1, 1},
        {"locked Prev 1 steps both", [&] { Click(1013); }, 0, 0},
        {"locked Go 2", [&] { Go(2, "2"); }, 2, 2},
        {"locked trackbar 1", [&] { Trackbar(1).setSliderPosition(1); }, 1, 1},
        {"locked Reset 1", [&] { dlg.Command(32809)->trigger(); }, 0, 0},
        {"locked Next 1 twice", [&] { Click(1012); Click(1012); }, 2, 2},
        {"Unlock: absolute frames stay", [&] { dlg.Command(32815)->trigger(); }, 6, 11},
        {"unlocked Next 1 alone", [&] { Click(1012); }, 7, 11},
        {"Next 1 at the end is refused", [&] { Click(1012); }, 7, 11},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(Position(1), s.pos1);
        EXPECT_EQ(Position(2), s.pos2);
        // A trackbar's thumb stops at its range, which ends one before the last Next position.
        EXPECT_EQ(Trackbar(1).value(), std::min(s.pos1, Trackbar(1).maximum()));
        // At position 7 of stream 1 the range ends at 6, so the thumb is expected at min(7, 6) =
        // 6.
        EXPECT_EQ(Trackbar(2).value(), std::min(s.pos2, Trackbar(2).maximum()));
    }
}

TEST_F(MarkoraDlgTest, LockShowsTheSharedLengthInBothCaptions)
{
    OpenBoth();
    Go(1, "4");
    Go(2, "9");
    // The shared length is the shorter remainder: 10 - 4 = 6 frames are left in stream 1 and 20 -
    // 9 = 11 in stream 2, so both captions say 6 and the range ends at 6 - 4 = 2.
    dlg.Command(32814)->trigger();
    EXPECT_TRUE(dlg.Pair().IsLocked());
    EXPECT_EQ(Text(1016), "Stream 1, Length: 6 frames, Synchronized: Yes");
    EXPECT_EQ(Text(1017), "Stream 2, Length: 6 frames, Synchronized: Yes");
    EXPECT_EQ(Trackbar(1).maximum(), 2);
    EXPECT_EQ(Text(1036), "F: 0");
    // Opening into a locked pair: that stream is whole again, the flag stays.
    Open(2, walk2);
    EXPECT_EQ(Text(1017), "Stream 2, Length: 20 frames, Synchronized: No");
    EXPECT_TRUE(dlg.Pair().IsLocked());
    // Next on stream 1 moves the freshly opened stream 2 from 0 to 1 as well, which shows that the
    // lock still governs navigation.
    Click(1012);
    EXPECT_EQ(Position(2), 1);
    dlg.Command(32815)->trigger();
    EXPECT_FALSE(dlg.Pair().IsLocked());
    // Unlocking gives stream 1 its full 10 frames back, not the 6 it had while locked.
    EXPECT_EQ(Text(1016), "Stream 1, Length: 10 frames, Synchronized: No");
}

TEST_F(MarkoraDlgTest, FindSamplesWithoutAChangeReturnsAndAsksWhetherToGoOn)
{
    OpenBoth();
    const std::string question1 = "Stream 1: No synchronization point found!\nContinue?";
    const std::string question2 = "Stream 2: No synchronization point found!\nContinue?";
    for (bool goOn : {false, true}) {
        SCOPED_TRACE(goOn);
        // Start positions other than 0, and different for each stream, so that returning to them
        // after the search can be told from a reset.
        Go(1, "2");
        Go(2, "4");
        prompt.ClearLog();
        // The first answer decides whether stream 2 is searched at all: No ends the command after
        // one question, and Yes leads to a second question, which needs its own answer.
        prompt.QueueAnswer(goOn);
        if (goOn)
            prompt.QueueAnswer(true);
        dlg.Command(32813)->trigger();
        const std::vector<std::string> asked =
            goOn ? std::vector<std::string>{question1, question2} : std::vector<std::string>{question1};
        EXPECT_EQ(prompt.Questions(), asked);
        // The search leaves the positions where Go put them in both rounds, whether the command
        // was stopped or went on.
        EXPECT_EQ(Position(1), 2);
        EXPECT_EQ(Trackbar(1).value(), 2);
        EXPECT_EQ(Position(2), 4);
    }
}

TEST_F(MarkoraDlgTest, PlayRunsEvery40MsAndStartsAgainAtTheEnd)
{
    Open(1, walk1);
    Click(1043);
    EXPECT_EQ(Text(1043), "Pause");
    const QTimer& timer = dlg.PlayTimer(1);
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), 40);
    EXPECT_FALSE(dlg.PlayTimer(2).isActive());
    std::vector<int> seen;
    // Slots of one signal run in the order they were connected. The window connected its own
    // first, so each recorded value is the position after that tick's step.
    QObject::connect(&timer, &QTimer::timeout, [&] { seen.push_back(Position(1)); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.size() >= 9; }, 5000));
    // Play runs up to 7, the last position Next can reach with 10 frames, and the following tick
    // starts again at 0. Just nine values are compared, since more ticks may have come in by the
    // time the wait returns.
    EXPECT_EQ(std::vector<int>(seen.begin(), seen.begin() + 9), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0, 1}));
    // Stopping also ends the calls into the lambda above, which refers to the local `seen`.
    Click(1043);
    EXPECT_EQ(Text(1043), "Play");
    EXPECT_FALSE(timer.isActive());
}

TEST_F(MarkoraDlgTest, LockedPlayTogglesEachButtonByItsOwnText)
{
    OpenBoth();
    Click(1044);  // stream 2 plays alone
    // Locking does not stop stream 2, whose button still says "Pause" when the next click comes.
    dlg.Command(32814)->trigger();
    Click(1043);  // stream 1 starts, stream 2 pauses
    // One click acts on both streams, but each button follows its own text: "Play" on stream 1
    // starts it, "Pause" on stream 2 stops it. They swap rather than end up alike.
    EXPECT_EQ(Text(1043), "Pause");
    EXPECT_EQ(Text(1044), "Play");
    EXPECT_TRUE(dlg.PlayTimer(1).isActive());
    EXPECT_FALSE(dlg.PlayTimer(2).isActive());
    // A new video into a playing stream keeps the timer running.
    Open(1, walk1);
    EXPECT_TRUE(dlg.PlayTimer(1).isActive());
}

TEST_F(MarkoraDlgTest, SegmentationAsksPerStreamAndShowsProgress)
{
    OpenBoth();
    auto* progress = static_cast<QProgressBar*>(dlg.Control(1047));
    std::vector<std::pair<int, bool>> shown;
    // Visibility is recorded at the moment of each change, because the bar is hidden again by the
    // time the command returns.
    QObject::connect(progress, &QProgressBar::valueChanged, [&](int v) { shown.emplace_back(v, progress->isVisible()); });
    // Without a shown window the bar would count as invisible throughout.
    dlg.show();
    // Answers are used in the order of the questions: stream 1 is segmented, stream 2 is skipped
    // and its lists must stay empty.
    prompt.QueueAnswer(true);
    prompt.QueueAnswer(false);
    dlg.Command(32816)->trigger();
    EXPECT_EQ(prompt.Questions(), (std::vector<std::string>{"Segment stream no. 1?", "Segment stream no. 2?"}));
    // A reference to the live lists, so the checks after Sort below read the new labels through
    // the same name.
    const auto& lists1 = dlg.Pair().Stream(1).markerLists();
    // There is one list more than there are frames; after segmentation the extra one equals the
    // list of the last frame, as checked below.
    ASSERT_EQ(lists1.size(), 11u);
    for (int f = 0; f < 10; ++f) {
        ASSERT_EQ(lists1[f].size(), 1u) << f;
        // The expected x is the left edge that SetUp gave the square, for example 40 + 30 = 70 in
        // frame 3.
        EXPECT_EQ(lists1[f][0].x, 40 + 10 * f);
        EXPECT_EQ(lists1[f][0].label, NOT_ASSIGNED);
    }
    EXPECT_EQ(lists1[10], lists1[9]);
    for (const auto& list : dlg.Pair().Stream(2).markerLists())
        EXPECT_TRUE(list.empty());
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().first, 10);
    for (const auto& [value, visible] : shown)
        EXPECT_TRUE(visible) << value;
    EXPECT_EQ(progress->maximum(), 10);
    EXPECT_FALSE(progress->isVisible());

    // Sort carries the hand-given label of the first panel's frame forward.
    Go(1, "3");
    // Position 3 makes frame 3 the first panel's frame, so sorting starts from this label. Frame 2
    // stays unassigned and frame 9 must receive FOOT.
    dlg.Pair().Stream(1).markerLists().at(3)[0].label = FOOT;
    prompt.QueueAnswer(true);
    prompt.QueueAnswer(true);
    dlg.Command(32817)->trigger();
    EXPECT_EQ(prompt.Questions().back(), "Sort stream no. 2?");
    EXPECT_EQ(lists1[2][0].label, NOT_ASSIGNED);
    EXPECT_EQ(lists1[9][0].label, FOOT);

    // A command stopped by an index outside a list says so; the window goes on.
    dlg.Pair().Stream(1).markerLists().clear();
    prompt.QueueAnswer(true);
    dlg.Command(32817)->trigger();
    EXPECT_EQ(prompt.Messages(), std::vector<std::string>{"Encountered an improper argument."});
    Click(1012);
    // From 3 to 4: the failed command changed neither the position nor the working of the buttons.
    EXPECT_EQ(Position(1), 4);
}

// A leg seen from the side walking right at 3 pixels a frame, the heel hidden in frames 4 and 5.
void PutWalkingLeg(std::vector<CMarkerList>& lists)
{
    for (std::size_t f = 0; f < lists.size(); ++f) {
        const int dx = 3 * static_cast<int>(f);
        CMarkerList& list = lists[f];
        // The order of the markers is part of the data, because tests address them by index: 0, 1
        // and 2 are the three upper joints from top to bottom.
        list = {{.x = 150 + dx, .y = 30}, {.x = 160 + dx, .y = 100}, {.x = 150 + dx, .y = 170}};
        // With the heel present it has index 3, the toes 4 and the wall spot 5. In frames 4 and 5
        // the toes move up to 3 and the spot to 4.
        if (f != 4 && f != 5)
            list.push_back({.x = 140 + dx, .y = 190});
        list.push_back({.x = 175 + dx, .y = 205});
        // It does not move with dx, unlike the leg, and is expected to stay NOT_ASSIGNED after
        // tracking.
        list.push_back({.x = 20, .y = 20});  // a red spot on the wall
    }
}

TEST_F(MarkoraDlgTest, TrackLabelsTheJointsAndTheStatusLineCountsTheGaps)
{
    OpenBoth();
    auto& lists = dlg.Pair().Stream(1).markerLists();
    PutWalkingLeg(lists);
    const auto* status = static_cast<QLabel*>(dlg.Control(1048));
    EXPECT_EQ(status->text(), "");
    prompt.QueueAnswer(true);
    prompt.QueueAnswer(true);
    dlg.Command(32840)->trigger();
    // Stream 2 has no markers at all: it is told so and the window goes on.
    EXPECT_EQ(prompt.Questions(), (std::vector<std::string>{"Track stream no. 1?", "Track stream no. 2?"}));
    ASSERT_EQ(prompt.Messages(), std::vector<std::string>{"Joints cannot be tracked"});
    EXPECT_NE(prompt.Log().back().detail.find("run Segmentation first"), std::string::npos);
    for (std::size_t f = 0; f < lists.size(); ++f) {
        // The expected labels are built in the order in which PutWalkingLeg added the markers,
        // leaving out FOOT where the heel is hidden.
        const bool heel = f != 4 && f != 5;
        std::vector<int> expected = {PELVIS, FEMUR, LOWER_LEG};
        if (heel)
            expected.push_back(FOOT);
        expected.push_back(TOE);
        expected.push_back(NOT_ASSIGNED);
        std::vector<int> labels;
        for (const CMarker& m : lists[f])
            labels.push_back(m.label);
        EXPECT_EQ(labels, expected) << "frame " << f;
    }
    // The counts cover the 10 frames of the recording: without frames 4 and 5 the leg is whole in
    // 10 - 2 = 8, and one missing heel in each makes 2 gaps.
    EXPECT_EQ(status->text(), "Stream 1: 10 frames tracked, the leg fully seen in 8 frames, 2 joint gaps in 2 frames, the first at frame 4");

    // A hand correction counts at once: the heel placed in frame 4 by hand.
    lists[4].push_back({.x = 152, .y = 190, .label = FOOT});
    // The marker was put straight into the list, past the window, and the text is read after this
    // click. Frame 4 is now whole, so 9 frames are full and the one gap left is in frame 5.
    Click(1012);
    EXPECT_EQ(status->text(), "Stream 1: 10 frames tracked, the leg fully seen in 9 frames, 1 joint gap in 1 frame, the first at frame 5");
}

TEST_F(MarkoraDlgTest, TrackAfterAHandCorrectionInTheFrameDialogTracksOnFromThere)
{
    Open(1, walk1);
    auto& lists = dlg.Pair().Stream(1).markerLists();
    PutWalkingLeg(lists);
    prompt.AnswerAllWith(true);
    dlg.Command(32840)->trigger();
    // Makes sure that the first tracking labelled the toes at index 4, since the test is about
    // reversing that choice.
    ASSERT_EQ(lists[6][4].label, TOE);

    // In frame 6 the user calls the heel marker the toes and the toes marker the heel (a
    // right-click on each), then tracks from there: the later frames follow the hand.
    Go(1, "6");
    dlg.show();
    // Scheduled before the click, because the click runs the frame dialog in a nested event loop.
    // The timer fires inside that loop, relabels both markers and closes the dialog, which lets
    // the click return.
    QTimer::singleShot(0, [&] {
        auto* frame = qobject_cast<CFrameDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(frame, nullptr);
        auto relabel = [&](QPoint at, int position) {
            // The dialog takes the marker under the pointer, so a move without buttons has to come
            // before the menu is made.
            QMouseEvent move(QEvent::MouseMove, QPointF(at), frame->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QApplication::sendEvent(frame, &move);
            std::unique_ptr<QMenu> menu = frame->MakeContextMenu(NOT_ASSIGNED);
            ASSERT_NE(menu, nullptr);
            // The position counts the menu's entries from 0, so a new entry placed before these
            // labels would shift the numbers used below.
            menu->actions().at(position)->trigger();
        };
        // In frame 6 the leg has moved 3 * 6 = 18 pixels, which puts the heel at (158, 190) and
        // the toes at (193, 205).
        relabel(QPoint(140 + 18, 190), 7);  // the heel marker: TOE
        relabel(QPoint(175 + 18, 205), 5);  // the toes marker: FOOT
        frame->accept();
    });
    // 1002 is the first panel of stream 1, which shows frame 6 after Go.
    QTest::mouseClick(dlg.Control(1002), Qt::LeftButton);
    ASSERT_EQ(lists[6][3].label, TOE);
    ASSERT_EQ(lists[6][4].label, FOOT);
    dlg.Command(32840)->trigger();
    // Starts at the corrected frame itself, so tracking has to keep the labels set by hand as well
    // as carry them forward.
    for (std::size_t f = 6; f < lists.size(); ++f) {
        EXPECT_EQ(lists[f][3].label, TOE) << "frame " << f;
        EXPECT_EQ(lists[f][4].label, FOOT) << "frame " << f;
        EXPECT_EQ(lists[f][5].label, NOT_ASSIGNED) << "frame " << f;
    }
    // With the heel hidden in frame 5, index 3 is the toes marker, which keeps the label from the
    // first tracking.
    EXPECT_EQ(lists[5][3].label, TOE) << "frames before the corrected one stay";  // no heel there
}

TEST_F(MarkoraDlgTest, PanelsShowPicturesOrHistogramsWithTheirMarkers)
{
    Open(1, walk1);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    dlg.Pair().Stream(1).markerLists().at(1).push_back({160, 120, false, FEMUR, 0});
    QWidget* panel = dlg.Control(1003);  // frame 1
    QImage shot = panel->grab().toImage();
    // The panel's 151 x 98 dialog units come to 226 x 159 pixels.
    ASSERT_EQ(shot.size(), QSize(226, 159));
    // The marker at (160, 120) of the 320 x 240 picture lands at 160 * 226 / 320 = 113 and 120 *
    // 159 / 240 = 79 in the panel.
    EXPECT_EQ(shot.pixel(113, 79), qRgb(255, 255, 0));
    EXPECT_EQ(shot.pixel(10, 10), qRgb(50, 100, 150));
    // The square of frame 1 starts at (50, 100). Its point (50, 102) becomes (35, 67) in whole
    // numbers; the background there would give a red value of 50.
    EXPECT_EQ(qRed(shot.pixel((50 * 226) / 320, (102 * 159) / 240)), 255);  // the red square of frame 1

    dlg.Command(32812)->trigger();
    shot = panel->grab().toImage();
    EXPECT_EQ(shot.pixel(113, 79), qRgb(255, 255, 0));
    // White is the histogram's ground, while the marker above keeps its place and colour in this
    // view.
    EXPECT_EQ(shot.pixel(200, 20), qRgb(255, 255, 255));
    // A stream without video draws nothing over its panels.
    const QImage empty = dlg.Control(1006)->grab().toImage();
    // The histogram view is still on, so a panel that drew without a video would be white here.
    EXPECT_NE(empty.pixel(100, 80), qRgb(255, 255, 255));
}

TEST_F(MarkoraDlgTest, APanelClickOpensTheFrameDialogOnThatFrame)
{
    Open(1, walk1);
    dlg.show();
    // At position 1 the third panel, 1004, shows frame 1 + 2 = 3, the number expected in the
    // title.
    Click(1012);
    dlg.Command(32812)->trigger();  // the frame dialog shows the picture in either view
    QString title;
    QRgb corner = 0;
    // The dialog has to be read and closed from inside its own event loop. The captured locals are
    // still alive then, as the click below waits for the dialog.
    QTimer::singleShot(0, [&] {
        if (auto* frame = qobject_cast<CFrameDlg*>(QApplication::activeModalWidget())) {
            title = frame->windowTitle();
            corner = frame->grab().toImage().pixel(5, 5);
            frame->reject();
        }
    });
    QTest::mouseClick(dlg.Control(1004), Qt::LeftButton);
    EXPECT_EQ(title, "Frame: 3,320 x 240");
    EXPECT_EQ(corner, qRgb(50, 100, 150));

    // A playing stream holds still while one of its frames is edited, and plays on after.
    Click(1043);
    // Stays -1 if no frame dialog appears, so the later check for 1 fails instead of passing by
    // chance.
    int during = -1;
    QTimer::singleShot(0, [&] {
        if (auto* frame = qobject_cast<CFrameDlg*>(QApplication::activeModalWidget())) {
            // 200 ms is five periods of the 40 ms play timer, enough for the position to move if
            // play were not held.
            QTest::qWait(200);
            during = Position(1);
            frame->reject();
        }
    });
    QTest::mouseClick(dlg.Control(1004), Qt::LeftButton);
    EXPECT_EQ(during, 1);
    // The stream may have run on by several frames or wrapped, so leaving position 1 is the whole
    // condition.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Position(1) != 1; }, 2000));
    Click(1043);

    bool opened = false;
    QTimer::singleShot(0, [&] {
        if (auto* modal = QApplication::activeModalWidget(); modal && modal != &dlg) {
            opened = true;
            modal->close();
        }
    });
    QTest::mouseClick(dlg.Control(1006), Qt::LeftButton);  // stream 2 has no video
    // With no dialog opened there was no nested loop for the zero timer to fire in. It is run
    // here, while `opened` still exists for the lambda to write to.
    QApplication::processEvents();
    EXPECT_FALSE(opened);
}

// Exit, Escape, the close box and a new segmentation ask "Save labels?" while there are label
// edits not in a file: Yes saves (and goes on only when saved), No goes on, Cancel stays.
TEST_F(MarkoraDlgTest, UnsavedLabelsAreAskedForBeforeTheyAreLost)
{
    enum class Action { Exit, Escape, CloseBox, Segmentation };
    using Choice = common::Prompt::Choice;
    // The four ways of losing labels behind one call, so that the same table of answers can be
    // tried on each.
    const auto act = [&](Action action) {
        switch (action) {
        case Action::Exit: dlg.Command(57665)->trigger(); break;
        case Action::Escape: QTest::keyClick(&dlg, Qt::Key_Escape); break;
        case Action::CloseBox: dlg.close(); break;
        case Action::Segmentation: dlg.Command(32816)->trigger(); break;
        }
    };
    const struct {
        Action action;
        Choice choice;
        bool saveChosen;  ///< for Yes: a file is chosen in the save dialog
        bool goesOn;
    } cases[] = {
        {Action::Exit, Choice::Yes, true, true},       {Action::Exit, Choice::Yes, false, false},
        {Action::Exit, Choice::No, false, true},       {Action::Exit, Choice::Cancel, false, false},
        {Action::Escape, Choice::Cancel, false, false}, {Action::Escape, Choice::No, false, true},
        {Action::CloseBox, Choice::Cancel, false, false}, {Action::CloseBox, Choice::Yes, true, true},
        {Action::Segmentation, Choice::Cancel, false, false}, {Action::Segmentation, Choice::Yes, true, true},
        {Action::Segmentation, Choice::No, false, true},
    };
    Open(1, walk1);
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(round));
        // A new file name per round, since the test later asks whether the file exists and must
        // not find one from an earlier round.
        const auto labels = dir / ("labels" + std::to_string(round++) + ".sks");
        // Rounds that go on hide the window, but the object lives on and is shown again for the
        // next one.
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        auto& lists = dlg.Pair().Stream(1).markerLists();
        // The unsaved edit of this round. `round` has already been raised, so x is 61 in the first
        // round, and it differs from round to round, so the labels never equal those an earlier
        // round saved.
        lists.at(2).push_back({60 + round, 100, false, FOOT, 0});
        prompt.ClearLog();
        prompt.QueueChoice(c.choice);
        if (c.choice == Choice::Yes)
            prompt.QueueFile(c.saveChosen ? std::optional(labels) : std::nullopt);
        // Once the label question is settled, segmentation goes on to ask about stream 1, the one
        // that is open. No keeps it from replacing the lists.
        if (c.action == Action::Segmentation && c.goesOn)
            prompt.QueueAnswer(false);  // "Segment stream no. 1?"
        act(c.action);
        ASSERT_FALSE(prompt.Questions().empty());
        EXPECT_EQ(prompt.Questions().front(), "Save labels?");
        // A file appears just when the answer is Yes and a name is chosen; Yes with a cancelled
        // save dialog writes nothing and counts as not going on.
        EXPECT_EQ(std::filesystem::exists(labels), c.choice == Choice::Yes && c.saveChosen);
        if (c.action == Action::Segmentation)
            EXPECT_EQ(prompt.Questions().size(), c.goesOn ? 2u : 1u);
        else
            EXPECT_EQ(dlg.isVisible(), !c.goesOn);
        // Removes this round's marker so that the next round adds its edit to an empty list.
        lists.at(2).clear();
    }

    // Nothing to lose, nothing asked: saved, only selected, loaded, just opened.
    const auto saved = dir / "saved.sks";
    prompt.ClearLog();
    dlg.Pair().Stream(1).markerLists().at(2).push_back({5, 6, false, PELVIS, 0});
    prompt.QueueFile(saved);
    dlg.Command(32819)->trigger();
    // Selecting a marker after saving changes the list but not the labels, so Exit must not ask.
    dlg.Pair().Stream(1).markerLists().at(2)[0].selected = true;
    dlg.show();
    dlg.Command(57665)->trigger();
    EXPECT_FALSE(dlg.isVisible());
    // Emptied first, so the labels in the window after loading come from the file. They match it,
    // and Escape closes without a question.
    dlg.Pair().Stream(1).markerLists().at(2).clear();
    prompt.QueueFile(saved);
    dlg.Command(32818)->trigger();
    dlg.show();
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_FALSE(dlg.isVisible());
    // This marker goes with the old stream when the video is opened again, and neither that
    // opening nor the close after it asks about labels.
    dlg.Pair().Stream(1).markerLists().at(3).push_back({1, 2, false, TOE, 0});
    Open(1, walk1);
    dlg.show();
    dlg.close();
    EXPECT_FALSE(dlg.isVisible());
    // The log was last cleared before the first save, so this one check covers the three closings
    // and the commands between them.
    EXPECT_TRUE(prompt.Questions().empty());
}

// `markora FILE1 FILE2` opens its recordings through OpenRecording, as File > Open does.
TEST_F(MarkoraDlgTest, RecordingsOpenedFromTheCommandLineHaveNothingToSave)
{
    // The path is passed in directly, so no file needs to be queued.
    ASSERT_TRUE(dlg.OpenRecording(1, walk1));
    ASSERT_TRUE(dlg.OpenRecording(2, walk2));
    prompt.QueueAnswer(false);
    prompt.QueueAnswer(false);
    dlg.Command(32816)->trigger();
    dlg.show();
    dlg.Command(57665)->trigger();
    EXPECT_FALSE(dlg.isVisible());
    // The complete list of questions: "Save labels?" came up neither before the segmentation nor
    // at Exit.
    EXPECT_EQ(prompt.Questions(), (std::vector<std::string>{"Segment stream no. 1?", "Segment stream no. 2?"}));
}

TEST_F(MarkoraDlgTest, AboutBoxStartAnalyserWithoutVideoAndExit)
{
    QString title, text;
    // The About box is a real modal dialog and not part of the scripted prompt, so it too is read
    // and accepted from inside its own loop.
    QTimer::singleShot(0, [&] {
        if (auto* about = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            title = about->windowTitle();
            for (auto* label : about->findChildren<QLabel*>())
                text += label->text();
            about->accept();
        }
    });
    dlg.SystemMenu()->actions().front()->trigger();
    EXPECT_EQ(title, "About Markora");
    EXPECT_EQ(text, "Markora Version 1.0");

    dlg.Command(32820)->trigger();
    EXPECT_EQ(prompt.Messages(), std::vector<std::string>{"No video loaded!"});

    dlg.show();
    dlg.Command(57665)->trigger();
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(MarkoraDlgTest, ExportByLabelIsACheckedOptionKeptForTheNextStart)
{
    QAction* option = dlg.Command(32830);
    ASSERT_TRUE(option->isCheckable());
    EXPECT_FALSE(option->isChecked());
    EXPECT_FALSE(dlg.Pair().ExportByLabel());
    option->trigger();
    EXPECT_TRUE(dlg.Pair().ExportByLabel());
    {
        // The first window is still alive here, so the option must have been stored when it was
        // chosen and not when the window is destroyed.
        CMarkoraDlg next(&prompt);
        EXPECT_TRUE(next.Command(32830)->isChecked());
        EXPECT_TRUE(next.Pair().ExportByLabel());
        // Turns the option off again. As the state outlives the window, leaving it on would reach
        // later tests, such as those expecting no stray check marks.
        next.Command(32830)->trigger();
    }
    EXPECT_FALSE(CMarkoraDlg(&prompt).Pair().ExportByLabel());
}

TEST_F(MarkoraDlgTest, TheStatusLineSaysWhereTheExportWent)
{
    auto* status = qobject_cast<QLabel*>(dlg.Control(1048));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text(), "");
    Open(1, walk1);
    for (CMarkerList& list : dlg.Pair().Stream(1).markerLists())
        for (int k = 0; k < 5; ++k)
            list.push_back({.x = 10, .y = 10 + 20 * k});
    // Saves through the pair and not through a menu command, and the status line still has to
    // report it. The text names the folder data_an, not the file stem "markora".
    ASSERT_TRUE(dlg.Pair().SaveFile(dir / "data_an" / "markora", 1));
    const QString expected = QStringLiteral("Joint-track files written to ") + QString::fromStdString((dir / "data_an").string());
    EXPECT_EQ(status->text(), expected);
    EXPECT_EQ(status->toolTip(), expected);
}

} // namespace
} // namespace markora

namespace markora {
namespace {

// File > Export... through the real file dialog and message boxes.
class ExportDialogTest : public ::testing::Test {
protected:
    // The streams are filled through the pair, so no dialog opens during the setup. If an ASSERT
    // fails here, the test body is not run.
    void SetUp() override
    {
        test::WriteRecording(dir / "walk1.avi", 10, 320, 240);
        test::WriteRecording(dir / "walk2.avi", 10, 320, 240);
        for (int n = 1; n <= 2; ++n) {
            ASSERT_TRUE(dlg.Pair().OpenStream(n, dir / ("walk" + std::to_string(n) + ".avi")));
            for (CMarkerList& list : dlg.Pair().Stream(n).markerLists())
                for (int k = 0; k < 5; ++k)
                    list.push_back({.x = 10, .y = 10 + 20 * k});
            dlg.Pair().SetCalibration(n, labfiles::Calibration::FromLine({0, 0, 10, 0, 1.0}).value);
        }
    }

    /// Export... with the file type `filter` chosen and `name` typed; a replace question is
    /// answered `replace` (No when none is expected). The questions asked.
    QStringList Export(const QString& filter, const std::string& name, bool replace = false)
    {
        // Texts of message boxes without a No button are collected as well, so an unexpected
        // message makes the comparison with an empty list fail.
        QStringList questions;
        QTimer answer;  // answers each box as it opens; gone with this call
        // trigger() below blocks in the nested loop of whichever dialog is open. The timer fires
        // inside these loops, so the same handler serves first the file dialog and then a message
        // box.
        QObject::connect(&answer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* files = qobject_cast<QFileDialog*>(modal)) {
                files->selectNameFilter(filter);
                files->selectFile(QString::fromStdString((dir / name).string()));
                // accept() is protected in QFileDialog, so it is called by name through the
                // meta-object.
                QMetaObject::invokeMethod(files, "accept");
            } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                questions << box->text();
                // A box with a No button counts as a question and gets the chosen answer; one
                // without it is closed with Ok.
                const bool question = box->standardButtons() & QMessageBox::No;
                box->button(!question ? QMessageBox::Ok : replace ? QMessageBox::Yes : QMessageBox::No)->click();
            }
        });
        answer.start(0);
        dlg.Command(32850)->trigger();
        return questions;
    }
    QString Status() const { return qobject_cast<QLabel*>(dlg.Control(1048))->text(); }
    QString Path(const char* name) const { return QString::fromStdString((dir / name).string()); }

    gait::test::TempDir dir;
    CMarkoraDlg dlg;  // its own prompt: real dialogs
};

// These texts must match the dialog's own filters exactly, because selectNameFilter() picks a type
// by its text.
constexpr char kC3d[] = "C3D files (*.c3d)";
constexpr char kTrc[] = "TRC files (*.trc)";
constexpr char kCsv[] = "CSV files, one per stream (*.csv)";

TEST_F(ExportDialogTest, TheChosenTypeDecidesTheFileWrittenAndTheStatusLineNamesIt)
{
    // Has the stem that the first two cases type but another type, so neither a question about it
    // nor a change to it is allowed.
    std::ofstream(dir / "walk.c3d") << "another take";
    // The cases run in order in one folder. CSV puts the stream number between the typed name and
    // the ending. In the last case "walk.trc" exists from the second, yet nothing is asked, since
    // the files to be written are walk.trc1.csv and walk.trc2.csv.
    const struct {
        const char* filter;
        const char* typed;
        std::vector<const char*> written;
    } cases[] = {
        {kCsv, "walk", {"walk1.csv", "walk2.csv"}},
        {kTrc, "walk", {"walk.trc"}},
        {kC3d, "take2", {"take2.c3d"}},
        {kCsv, "walk.trc", {"walk.trc1.csv", "walk.trc2.csv"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Export(QString::fromLatin1(c.filter), c.typed), QStringList()) << c.typed << ": nothing to replace";
        QStringList named;
        for (const char* file : c.written) {
            EXPECT_TRUE(std::filesystem::exists(dir / file)) << file;
            named << Path(file);
        }
        EXPECT_EQ(Status(), "Written: " + named.join(" and "));
    }
    EXPECT_EQ(gait::test::FileText(dir / "walk.c3d"), "another take") << "no file of another type is touched";
}

TEST_F(ExportDialogTest, TheReplaceQuestionNamesTheFilesThatWouldBeReplaced)
{
    // Just one of the two files to be written exists, so the question must name that one alone, in
    // the singular.
    std::ofstream(dir / "walk1.csv") << "older";
    const QString question = Path("walk1.csv") + " already exists.\nDo you want to replace it?";
    EXPECT_EQ(Export(QString::fromLatin1(kCsv), "walk", false), QStringList{question});
    EXPECT_EQ(gait::test::FileText(dir / "walk1.csv"), "older");
    EXPECT_FALSE(std::filesystem::exists(dir / "walk2.csv")) << "No writes nothing";
    // The refused export leaves no message behind that could be taken for success.
    EXPECT_EQ(Status(), "");

    EXPECT_EQ(Export(QString::fromLatin1(kCsv), "walk", true), QStringList{question});
    EXPECT_NE(gait::test::FileText(dir / "walk1.csv"), "older");
    // The typed ending of the chosen type is dropped before the numbers are added, so the targets
    // are walk1.csv and walk2.csv again. Both exist since the export above, hence the plural.
    EXPECT_EQ(Export(QString::fromLatin1(kCsv), "walk.csv", true),
              QStringList{Path("walk1.csv") + " and " + Path("walk2.csv") + " already exist.\nDo you want to replace them?"});
    std::ofstream(dir / "walk.c3d") << "older";
    EXPECT_EQ(Export(QString::fromLatin1(kC3d), "walk", true), QStringList{Path("walk.c3d") + " already exists.\nDo you want to replace it?"});
    EXPECT_EQ(Status(), "Written: " + Path("walk.c3d"));
}

} // namespace
} // namespace markora
