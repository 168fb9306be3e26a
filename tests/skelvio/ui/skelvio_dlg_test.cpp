/*
 * Drives the Skelvio main dialog as a user would, with menu commands, mouse events and wheel
 * turns, and checks its title, enabled commands, timer, cursor, view pixels and pose. The bones
 * are the cubes of CubeSkeleton, so a scene point can be turned into a pixel and a drag into an
 * angle by arithmetic. Files and dialogs that a command asks for are answered by a scripted
 * prompt: the answer is queued first, then the command is triggered, then the prompt's log is
 * checked. Playback runs on the real timer, so those tests wait in the Qt event loop with a time
 * limit.
 */
#include "skelvio/ui/skelvio_dlg.h"


#include "ani_fixture.h"
#include "support/scripted_window_prompt.h"
#include "skelvio/ui/gl_wnd.h"
#include "skelvio/ui/menu_commands.h"
#include "skelvio/ui/skelvio_about.h"
#include "skelvio/ui/skelvio_art.h"
#include "support/temp_dir.h"
#include "uikit/hand_over_folder.h"
#include "test_skeleton.h"
#include "track_fixture.h"

#include "labfiles/trc_file.h"
#include "uikit/control_id.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace skelvio {
namespace {

// gtest builds a new fixture for each test, so pose, camera and animation do not carry over from
// one test to the next.
class DialogTest : public ::testing::Test {
protected:
    // A failed assertion here makes gtest skip the test body, so no mouse events go to a window
    // that never appeared.
    void SetUp() override
    {
        dlg = std::make_unique<CSkelvioDlg>(test::CubeSkeleton(), prompt);
        dlg->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
        dlg->View()->Render();
    }

    /// A point of the scene in dialog client coordinates: the view's point shifted by (3, 2).
    QPoint ClientPoint(float x, float y, float z)
    {
        // Projects through a camera at z = 110 with a vertical field of view of 45 degrees, which
        // is where the camera starts; once it has moved, the result no longer fits. In the 711 by
        // 648 view the point (-20, 0, 4) has depth 106, so half the visible height is 106 * 0.4142
        // = 43.9 and half the width 48.2. That gives x = (1 - 0.415) / 2 * 711 = 207 and y = 324,
        // and with the shift (210, 326).
        const double w = dlg->View()->width(), h = dlg->View()->height();
        const double tanHalf = std::tan(22.5 * M_PI / 180.0), depth = 110.0 - z;
        return {static_cast<int>((x / (depth * tanHalf * w / h) + 1) / 2 * w) + 3,
                static_cast<int>((1 - y / (depth * tanHalf)) / 2 * h) + 2};
    }

    // The event goes straight to the client widget and is handled before this returns, so the
    // effect can be checked on the next line. `button` is the one that changed and `buttons` are
    // those held afterwards: a left press passes left twice, its release passes left and none, and
    // a drag move passes none and left.
    void Send(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QPointF global = dlg->Client()->mapToGlobal(QPointF(p));
        QMouseEvent e(type, QPointF(p), global, button, buttons, modifiers);
        QApplication::sendEvent(dlg->Client(), &e);
    }

    /// A left drag on the left femur of `pixels` downwards, through the window's mouse routing.
    void DragLeftFemur(int pixels)
    {
        // z = 4 is the front face of the femur's cube. The move right after the press stays in
        // place, so the last move covers the whole distance and turns the bone one degree per
        // pixel: 40 pixels give 40 degrees.
        const QPoint femur = ClientPoint(-20, 0, 4);
        Send(QEvent::MouseMove, femur, Qt::NoButton, Qt::NoButton);
        Send(QEvent::MouseButtonPress, femur, Qt::LeftButton, Qt::LeftButton);
        Send(QEvent::MouseMove, femur, Qt::NoButton, Qt::LeftButton);
        Send(QEvent::MouseMove, femur + QPoint(0, pixels), Qt::NoButton, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, femur + QPoint(0, pixels), Qt::LeftButton, Qt::NoButton);
    }

    // Degrees about the first axis of bone 2, which CubeBone makes the x axis with a range of -90
    // to 90; expected sums have to stay inside it.
    float LeftFemurAngle() { return dlg->Document().Root()->Find(2)->angles()[0]; }

    // Runs the command's handler before returning, so the answers it will ask the prompt for must
    // already be queued.
    void Trigger(int command) { dlg->Action(command)->trigger(); }
    bool Enabled(int command) { return dlg->Action(command)->isEnabled(); }

    // Declared before `dlg` and so destroyed after it: the dialog is built with this prompt and
    // must not outlive it.
    gait::test::ScriptedWindowPrompt prompt;
    std::unique_ptr<CSkelvioDlg> dlg;
};

// The margins follow from the numbers: 717 - 3 - 711 = 3 pixels on the right and 655 - 3 - 648 = 4
// below.
TEST_F(DialogTest, LayoutInPixelsOfTheDialogFont)
{
    EXPECT_EQ(dlg->windowTitle(), "Skelvio 0.8.7");
    EXPECT_EQ(dlg->property("dialogId").toInt(), 102);
    EXPECT_EQ(dlg->Client()->size(), QSize(717, 655));
    EXPECT_EQ(dlg->View()->property("controlId").toInt(), 1001);
    EXPECT_EQ(dlg->View()->geometry(), QRect(3, 3, 711, 648));
    EXPECT_FALSE(dlg->windowIcon().isNull());
}

TEST_F(DialogTest, MenuHoldsEveryCommandInItsInitialState)
{
    const struct {
        int command;
        const char* path;
        bool enabled;
    } items[] = {
        {kCmdPlay, "&Animation/&Play", false},
        {kCmdPause, "&Animation/Pa&use", false},
        {kCmdStop, "&Animation/S&top", false},
        {kCmdLoad, "&Animation/&Load", true},
        {kCmdSave, "&Animation/&Save", false},
        {kCmdCreateManually, "&Animation/&Create/&Manually", true},
        {kCmdCreateFromData, "&Animation/&Create/&Using Data File", true},
        {kCmdResetCamera, "&Scene/Reset &Camera", true},
        {kCmdResetModel, "&Scene/Reset &Model", true},
        {kCmdShowAxes, "&Scene/Show Axes", true},
        {kCmdTakeKeyframe, "&Take Keyframe", false},
        {kCmdAbout, "Ab&out", true},
        {kCmdExit, "&Exit", true},
    };
    for (const auto& item : items) {
        QAction* action = dlg->Action(item.command);
        ASSERT_NE(action, nullptr) << item.path;
        EXPECT_EQ(action->property("commandId").toInt(), item.command);
        EXPECT_EQ(action->isEnabled(), item.enabled) << item.path;
        QString found;
        // A std::function because the walk calls itself, which a plain lambda has no name for. The
        // prefix grows by the title of each menu entered, ampersands included, so a command
        // directly on the bar, like Exit, has a path without a slash. A command that is in no menu
        // leaves `found` empty and fails the comparison.
        const std::function<void(const QList<QAction*>&, QString)> walk = [&](const QList<QAction*>& actions, QString prefix) {
            for (QAction* a : actions) {
                if (a == action)
                    found = prefix + a->text();
                if (a->menu())
                    walk(a->menu()->actions(), prefix + a->menu()->title() + "/");
            }
        };
        walk(dlg->findChild<QMenuBar*>()->actions(), "");
        EXPECT_EQ(found, item.path);
    }
    EXPECT_TRUE(dlg->Action(kCmdShowAxes)->isCheckable());
    EXPECT_FALSE(dlg->Action(kCmdShowAxes)->isChecked());
    const QList<QAction*> animation = dlg->findChild<QMenuBar*>()->actions().front()->menu()->actions();
    // Play, Pause, Stop, the separator, Load, Save and the Create submenu make seven. The size is
    // asserted because the next line indexes the list.
    ASSERT_EQ(animation.size(), 7);
    EXPECT_TRUE(animation[3]->isSeparator());
}

// An animation made by hand counts as playable and savable at once, with 0 keyframes.
TEST_F(DialogTest, PlaybackStatesOfTheAnimationMenu)
{
    Trigger(kCmdCreateManually);
    EXPECT_TRUE(Enabled(kCmdPlay));
    EXPECT_TRUE(Enabled(kCmdSave));
    EXPECT_TRUE(Enabled(kCmdTakeKeyframe));
    EXPECT_FALSE(Enabled(kCmdPause));
    EXPECT_FALSE(Enabled(kCmdStop));
    EXPECT_EQ(dlg->windowTitle(), "Skelvio 0.8.7 - new animation : FPS 30, Frames 0/0, Loops 0/1");

    // The rows are one continuous run and cannot be reordered: each starts in the state the row
    // before left, and kCmdPause means Continue only when playback is already paused. While
    // paused, all three commands are enabled and only the timer is off.
    const struct {
        int command;
        bool play, pause, stop, timer;
        const char* pauseText;
    } steps[] = {
        {kCmdPlay, false, true, true, true, "Pa&use"},
        {kCmdPause, true, true, true, false, "&Continue"},
        {kCmdPause, false, true, true, true, "Pa&use"},   // Continue
        {kCmdPause, true, true, true, false, "&Continue"},
        {kCmdPlay, false, true, true, true, "Pa&use"},    // Play also resumes
        {kCmdStop, true, false, false, false, "Pa&use"},
    };
    for (const auto& s : steps) {
        Trigger(s.command);
        EXPECT_EQ(Enabled(kCmdPlay), s.play) << s.command;
        EXPECT_EQ(Enabled(kCmdPause), s.pause) << s.command;
        EXPECT_EQ(Enabled(kCmdStop), s.stop) << s.command;
        EXPECT_EQ(dlg->PlaybackTimer().isActive(), s.timer) << s.command;
        EXPECT_EQ(dlg->Action(kCmdPause)->text(), s.pauseText) << s.command;
    }
    Trigger(kCmdPlay);
    // 1000 ms / 30 frames is 33.3, cut to 33.
    EXPECT_EQ(dlg->PlaybackTimer().interval(), 33);
}

TEST_F(DialogTest, RecordedKeyframesPlayOnTheTimerAndStopResetsThePose)
{
    Trigger(kCmdCreateManually);
    DragLeftFemur(40);
    ASSERT_FLOAT_EQ(LeftFemurAngle(), 40);
    // The 40 degrees turned since the animation was created become three keyframes, and the last
    // of them is the current one, hence 3/3.
    Trigger(kCmdTakeKeyframe);
    EXPECT_EQ(dlg->windowTitle(), "Skelvio 0.8.7 - new animation : FPS 30, Frames 3/3, Loops 0/1");

    // Three ticks of 40/3 degrees from the pose reached, then the pass ends by itself.
    Trigger(kCmdPlay);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dlg->PlaybackTimer().isActive(); }, 5000));
    // Keyframes hold turns that are added to the pose, not angles to reach. The femur still stands
    // at 40 from the drag, so the pass ends at 40 + 3 * 13.33 = 80. The tolerance allows for
    // rounding in the three additions.
    EXPECT_NEAR(LeftFemurAngle(), 80, 1e-4) << "the end of the last pass keeps the pose";
    // When the pass ends the first keyframe is current again, shown as 1 because the title counts
    // from one.
    EXPECT_EQ(dlg->windowTitle(), "Skelvio 0.8.7 - new animation : FPS 30, Frames 1/3, Loops 0/1");
    EXPECT_TRUE(Enabled(kCmdPlay));
    EXPECT_FALSE(Enabled(kCmdStop));

    // Stop follows with no wait for a tick, so it is Stop itself that takes the angle from 80 to
    // 0.
    Trigger(kCmdPlay);
    Trigger(kCmdStop);
    EXPECT_FLOAT_EQ(LeftFemurAngle(), 0) << "Stop returns to the rest pose";
    EXPECT_FALSE(dlg->PlaybackTimer().isActive());
}

TEST_F(DialogTest, LoadingReplacesAPlayingAnimationWhichThenWaits)
{
    gait::test::TempDir dir;
    const std::string ska = (dir / "swing.ska").string();
    // Frame rate 25, two keyframes and -1 for endless loops, then two keyframes that each turn
    // bone 2 by 5 degrees. The unnamed stream is closed at the end of the statement, so the file
    // is complete before it is loaded.
    std::ofstream(ska, std::ios::binary) << "25\r\n2\r\n-1\r\n\r\n1\r\n2 0 5\r\n\r\n1\r\n2 0 5\r\n\r\n";

    Trigger(kCmdCreateManually);
    DragLeftFemur(20);
    Trigger(kCmdTakeKeyframe);
    Trigger(kCmdPlay);
    ASSERT_TRUE(dlg->PlaybackTimer().isActive());

    prompt.QueueFile(ska);
    Trigger(kCmdLoad);
    EXPECT_FALSE(dlg->PlaybackTimer().isActive()) << "the old animation's timer stopped with it";
    EXPECT_TRUE(Enabled(kCmdPlay));
    EXPECT_EQ(dlg->windowTitle(),
              QString("Skelvio 0.8.7 - %1 : FPS 25, Frames 1/2, Loops 1/INF").arg(QString::fromStdString(ska)));
    const float before = LeftFemurAngle();
    // 120 ms is three intervals at 25 frames a second, enough for a timer that was left running to
    // move the femur.
    QTest::qWait(120);
    EXPECT_FLOAT_EQ(LeftFemurAngle(), before) << "nothing plays before Play";

    Trigger(kCmdPlay);
    EXPECT_EQ(dlg->PlaybackTimer().interval(), 40);
    // Two passes of two keyframes take about 160 ms at 40 ms each; the five seconds are only an
    // upper limit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dlg->Document().Animation()->loopCounter >= 2; }, 5000));
    EXPECT_TRUE(dlg->windowTitle().endsWith(QString("Loops %1/INF").arg(dlg->Document().Animation()->loopCounter + 1)))
        << qPrintable(dlg->windowTitle()) << " the endless form shows the pass plus one";
    // With endless loops the playback does not end by itself.
    Trigger(kCmdStop);
}

// A file that gives no animation leaves the current one, playing, with its title; a damaged
// one is loaded as far as it goes and said to be damaged. Save is open for what was loaded.
TEST_F(DialogTest, LoadKeepsTheAnimationWhenTheFileGivesNone)
{
    gait::test::TempDir dir;
    const std::string ska = (dir / "swing.ska").string();
    std::ofstream(ska, std::ios::binary) << "25\r\n2\r\n-1\r\n\r\n1\r\n2 0 5\r\n\r\n1\r\n2 0 5\r\n\r\n";
    // The literal is split because a hex escape takes in every hex digit that follows, and E is
    // one: unsplit, it would be read as part of the escape.
    std::ofstream(dir / "junk.ska", std::ios::binary) << "\x7f" "ELF\x02\x01";
    // Announces three keyframes but holds one whole one and one cut off after `2 0`. The cut one
    // still counts, which gives the size of 2 checked further down.
    std::ofstream(dir / "cut.ska", std::ios::binary) << "30\r\n3\r\n1\r\n\r\n1\r\n2 0 5\r\n\r\n1\r\n2 0";

    prompt.QueueFile(ska);
    Trigger(kCmdLoad);
    EXPECT_TRUE(Enabled(kCmdSave));
    Trigger(kCmdPlay);
    const CAnimation* playing = dlg->Document().Animation();
    const QString title = dlg->windowTitle();
    // The first file is never written and the second has no readable header. The animation is
    // compared by address, so putting an equal one in its place would count as a change.
    for (const char* bad : {"missing.ska", "junk.ska"}) {
        SCOPED_TRACE(bad);
        // With an empty log, one entry means exactly one message about this file; the choice of a
        // file adds nothing to the transcript.
        prompt.ClearLog();
        prompt.QueueFile((dir / bad).string());
        Trigger(kCmdLoad);
        ASSERT_EQ(prompt.Transcript().size(), 1u);
        EXPECT_THAT(prompt.Transcript()[0], testing::HasSubstr(bad));
        EXPECT_EQ(dlg->Document().Animation(), playing);
        EXPECT_TRUE(dlg->PlaybackTimer().isActive());
        EXPECT_EQ(dlg->windowTitle(), title);
    }
    prompt.ClearLog();
    prompt.QueueFile((dir / "cut.ska").string());
    // Unlike the two files before, a damaged one with keyframes does replace the playing
    // animation, and so the timer stops.
    Trigger(kCmdLoad);
    ASSERT_EQ(prompt.Transcript().size(), 1u);
    EXPECT_THAT(prompt.Transcript()[0], testing::AllOf(testing::HasSubstr("damaged"), testing::HasSubstr("cut.ska")));
    EXPECT_FALSE(dlg->PlaybackTimer().isActive());
    EXPECT_EQ(dlg->Document().Animation()->keyframes.size(), 2u);
    EXPECT_TRUE(dlg->windowTitle().contains("cut.ska")) << qPrintable(dlg->windowTitle());

    // A failed save keeps the old name in the title.
    const QString loadedTitle = dlg->windowTitle();
    // The folder does not exist, so the file cannot be created. The log was not cleared after the
    // load, which makes the save's message the second entry.
    prompt.QueueFile((dir / "no-such-folder" / "a.ska").string());
    Trigger(kCmdSave);
    EXPECT_EQ(prompt.Transcript().size(), 2u);
    EXPECT_EQ(dlg->windowTitle(), loadedTitle);
}

// A damaged file that claims five keyframes and holds two, through the whole menu: it counts
// the two, and a keyframe taken while paused continues from the last one to the end.
TEST_F(DialogTest, DamagedFilePlayedPausedGivenAKeyframeAndContinuedPlaysToItsEnd)
{
    gait::test::TempDir dir;
    const QString ska = QString::fromStdString((dir / "cut.ska").string());
    // The header announces five keyframes, but the file ends after two whole ones, of 5 and 7
    // degrees.
    std::ofstream(ska.toStdString(), std::ios::binary) << "30\r\n5\r\n1\r\n\r\n1\r\n2 0 5\r\n\r\n1\r\n2 0 7\r\n\r\n";
    // %1 is left open for the current frame. The 2 is the number of keyframes really read, not the
    // five announced.
    const QString title = "Skelvio 0.8.7 - " + ska + " : FPS 30, Frames %1/2, Loops 0/1";

    Trigger(kCmdCreateManually);
    prompt.QueueFile(ska.toStdString());
    Trigger(kCmdLoad);
    ASSERT_EQ(prompt.Transcript().size(), 1u);
    EXPECT_THAT(prompt.Transcript()[0], testing::HasSubstr("damaged"));
    ASSERT_EQ(dlg->Document().Animation()->keyframes.size(), 2u) << "the animation is kept";
    EXPECT_EQ(dlg->windowTitle(), title.arg(1));
    Trigger(kCmdPlay);
    Trigger(kCmdPause);
    Trigger(kCmdTakeKeyframe);  // nothing moved since Manually: no keyframe, the last one is current
    EXPECT_EQ(dlg->windowTitle(), title.arg(2));
    Trigger(kCmdPause);  // Continue
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dlg->PlaybackTimer().isActive(); }, 5000));
    // Play and Pause came without a wait between them, so the femur was still at 0 and Continue
    // played only the last keyframe: 0 + 7 = 7. Both keyframes would have given 12, and none would
    // have given 0.
    EXPECT_FLOAT_EQ(LeftFemurAngle(), 7) << "the last keyframe played, then the pass ended";
    EXPECT_TRUE(Enabled(kCmdPlay));
    EXPECT_FALSE(Enabled(kCmdStop));
    EXPECT_EQ(dlg->windowTitle(), title.arg(1));
}

TEST_F(DialogTest, AnimationFromAJointTrackFileAndSaved)
{
    gait::test::TempDir dir;
    const std::string skd = (dir / "walk.skd").string();
    std::ofstream(skd, std::ios::binary) << test::StandingTrack();
    // Answers are used in the order they are queued: this one by Using Data File, the next by
    // Save.
    prompt.QueueFile(skd);
    prompt.QueueFile(dir / "walk.ska");
    Trigger(kCmdCreateFromData);
    EXPECT_EQ(dlg->windowTitle(), "Skelvio 0.8.7 - new animation : FPS 25, Frames 1/3, Loops 0/1");
    EXPECT_TRUE(Enabled(kCmdPlay));
    EXPECT_TRUE(Enabled(kCmdSave));
    // An animation built from data can be played and saved but takes no keyframes, unlike one
    // created by hand.
    EXPECT_FALSE(Enabled(kCmdTakeKeyframe));
    EXPECT_THAT(prompt.Transcript(), testing::IsEmpty());

    Trigger(kCmdSave);
    EXPECT_TRUE(std::filesystem::exists(dir / "walk.ska"));
    EXPECT_TRUE(dlg->windowTitle().contains("walk.ska")) << qPrintable(dlg->windowTitle());
}

// A lab file whose marker names no preset knows opens the dialog of the joints' markers; the
// chosen markers build the animation and the notice says how.
TEST_F(DialogTest, AnimationFromALabFileOfMarkersChosenInTheDialog)
{
    gait::test::TempDir dir;
    labfiles::LabData lab;
    lab.frameRate = 25;
    lab.markers = {"top", "mid", "low", "back", "front"};
    lab.frameCount = 3;
    // One height per marker in the order of `lab.markers`, falling from hip to toes as on a
    // standing leg. `back` and `front` are both near the ground, and the 0.15 added to x for
    // marker 4 puts the toes ahead of the heel.
    const double heights[] = {0.9, 0.5, 0.1, 0.05, 0.03};
    // Samples go in frame by frame, with the five markers together in each, 15 in all. The whole
    // leg moves 0.02 in x per frame.
    for (std::size_t f = 0; f < 3; ++f)
        for (std::size_t m = 0; m < 5; ++m)
            lab.samples.push_back(common::Point3<double>{0.02 * double(f) + (m == 4 ? 0.15 : 0.0), heights[m], 0});
    ASSERT_TRUE(labfiles::WriteTrcFile(dir / "walk.trc", lab).ok());
    prompt.QueueFile(dir / "walk.trc");
    // This runs when the command below opens the dialog. The box of slot 0 has control id 1 and is
    // set to entry 1, which the notice reports as `top`, so entry 0 is not one of the file's
    // markers.
    prompt.QueueDialog([](QDialog& dialog) {
        for (int slot = 0; slot < 5; ++slot)
            uikit::FindControl<QComboBox>(&dialog, 1 + slot)->setCurrentIndex(1 + slot);
        dialog.accept();
    });
    Trigger(kCmdCreateFromData);
    EXPECT_EQ(prompt.Dialogs(), std::vector<std::string>{"Markers of the joints"});
    EXPECT_EQ(dlg->windowTitle(), "Skelvio 0.8.7 - new animation : FPS 25, Frames 1/3, Loops 0/1");
    ASSERT_EQ(prompt.Told().size(), 1u);
    EXPECT_EQ(prompt.Told()[0].icon, common::Prompt::Icon::Information);
    EXPECT_THAT(prompt.Told()[0].text, testing::HasSubstr("L_HIP=top, L_KNEE=mid, L_ANKLE=low, L_HEEL=back, L_TOES=front, as mapped by hand"));
}

// Using Data File reads the file aside: one that cannot be opened or has no readable header
// leaves the current animation playing, with its title; one of 0 frames gives an animation
// without keyframes.
TEST_F(DialogTest, UsingDataFileKeepsTheAnimationWhenTheFileGivesNone)
{
    gait::test::TempDir dir;
    std::ofstream(dir / "walk.skd", std::ios::binary) << test::StandingTrack();
    std::ofstream(dir / "headless.skd", std::ios::binary) << "25\r\n";
    std::ofstream(dir / "junk.skd", std::ios::binary) << "\x7f" "ELF\x02\x01";
    // All three header lines are there, but the frame rate is 0, and the file is refused like an
    // unreadable one.
    std::ofstream(dir / "still.skd", std::ios::binary) << "0\r\n3\r\n1\r\n";
    // The second header line is the number of frames; 0 is accepted, while a rate of 0 is not.
    std::ofstream(dir / "empty.skd", std::ios::binary) << "25\r\n0\r\n1\r\n";

    prompt.QueueFile(dir / "walk.skd");
    Trigger(kCmdCreateFromData);
    Trigger(kCmdPlay);
    const CAnimation* playing = dlg->Document().Animation();
    const QString title = dlg->windowTitle();
    for (const char* bad : {"missing.skd", "headless.skd", "junk.skd", "still.skd"}) {
        SCOPED_TRACE(bad);
        prompt.ClearLog();
        prompt.QueueFile(dir / bad);
        Trigger(kCmdCreateFromData);
        ASSERT_EQ(prompt.Transcript().size(), 1u);
        EXPECT_THAT(prompt.Transcript()[0], testing::HasSubstr(bad));
        EXPECT_EQ(dlg->Document().Animation(), playing);
        // The address alone would not show that a failed read had changed the old animation in
        // place.
        EXPECT_EQ(playing->keyframes.size(), 3u);
        EXPECT_TRUE(dlg->PlaybackTimer().isActive());
        EXPECT_EQ(dlg->windowTitle(), title);
    }
    prompt.ClearLog();
    prompt.QueueFile(dir / "empty.skd");
    Trigger(kCmdCreateFromData);
    EXPECT_THAT(prompt.Transcript(), testing::IsEmpty());
    EXPECT_FALSE(dlg->PlaybackTimer().isActive());
    ASSERT_NE(dlg->Document().Animation(), nullptr);
    EXPECT_TRUE(dlg->Document().Animation()->keyframes.empty());
    EXPECT_EQ(dlg->windowTitle(), "Skelvio 0.8.7 - new animation : FPS 25, Frames 0/0, Loops 0/1");
}

TEST_F(DialogTest, TitleShowsFramesAndPassesInBothForms)
{
    Trigger(kCmdCreateManually);
    // A reference to the document's own animation, so the fields set below are what UpdateTitle
    // reads. No command runs in between, which is why it has to be called by hand.
    CAnimation& a = *dlg->Document().Animation();
    // The frame is shown as current + 1, so current 4 of 12 reads 5/12, but with 0 frames it reads
    // 0/0 even when current is 7. A limited loop count shows loopCounter as it is, 1/3; an endless
    // one adds one, so the same counter reads 2/INF.
    const struct {
        int loops;
        unsigned loopCounter, frameCount, fps;
        int current;
        const char* title;
    } cases[] = {
        {1, 0, 0, 30, 0, "Skelvio 0.8.7 - new animation : FPS 30, Frames 0/0, Loops 0/1"},
        {3, 1, 12, 25, 4, "Skelvio 0.8.7 - new animation : FPS 25, Frames 5/12, Loops 1/3"},
        {-1, 1, 12, 30, 0, "Skelvio 0.8.7 - new animation : FPS 30, Frames 1/12, Loops 2/INF"},
        {0, 0, 0, 30, 7, "Skelvio 0.8.7 - new animation : FPS 30, Frames 0/0, Loops 0/0"},
    };
    for (const auto& c : cases) {
        a.loops = c.loops;
        a.loopCounter = c.loopCounter;
        a.frameCount = c.frameCount;
        a.fps = c.fps;
        a.current = c.current;
        dlg->UpdateTitle();
        EXPECT_EQ(dlg->windowTitle(), c.title);
    }
}

TEST_F(DialogTest, ResizingKeepsTheViewsDistancesToTheEdges)
{
    const QSize before = dlg->size();
    // Waits until the new size has arrived, because the window system may settle a resize later.
    // Both sizes asked for are relative to `before`, not to each other.
    const auto resized = [&](QSize size) {
        dlg->resize(size);
        return QTest::qWaitFor([&] { return dlg->size() == size; }, 5000);
    };
    ASSERT_TRUE(resized(before + QSize(40, 0)));
    EXPECT_EQ(dlg->View()->geometry(), QRect(3, 3, 751, 648));
    ASSERT_TRUE(resized(before + QSize(-100, 60)));
    // The view takes up the whole change, 711 - 100 = 611 and 648 + 60 = 708, while its corner
    // stays at (3, 3).
    EXPECT_EQ(dlg->View()->geometry(), QRect(3, 3, 611, 708));
    dlg->View()->Render();
    EXPECT_EQ(dlg->View()->grabFramebuffer().size(), QSize(611, 708));
}

TEST_F(DialogTest, MouseIsRoutedToTheViewShiftedByThreeAndTwo)
{
    CBone* root = dlg->Document().Root();
    const QPoint femur = ClientPoint(-20, 0, 4);
    Send(QEvent::MouseMove, femur, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(dlg->View()->Hovered(), root->Find(2));
    EXPECT_TRUE(root->Find(2)->highlighted);
    EXPECT_FALSE(dlg->Document().NeedsRender()) << "the move renders and clears the flag";

    // Press on the bone: it becomes the selection and the drag cursor shows.
    Send(QEvent::MouseButtonPress, femur, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(dlg->Document().Selected(), root->Find(2));
    EXPECT_TRUE(dlg->DraggingBone());
    // Expects a working folder without a 3dwns.ani, which would replace this cursor; the
    // DialogCursor test supplies one.
    EXPECT_EQ(dlg->cursor().pixmap().toImage(), FallbackDragCursor().pixmap().toImage());
    Send(QEvent::MouseMove, femur, Qt::NoButton, Qt::LeftButton);
    Send(QEvent::MouseMove, femur + QPoint(0, 25), Qt::NoButton, Qt::LeftButton);
    EXPECT_FLOAT_EQ(root->Find(2)->angles()[0], 25);
    Send(QEvent::MouseButtonRelease, femur + QPoint(0, 25), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(dlg->DraggingBone());
    EXPECT_EQ(dlg->cursor().pixmap().toImage(), NormalCursor().pixmap().toImage());

    // A press on the background selects nothing; a drag there orbits the camera.
    const QPoint empty = ClientPoint(0, 35, 0);
    // At y = 35 the point is well above the pelvis, whose cube ends at 6, and still in sight: at
    // depth 110 the visible half height is 45.6.
    Send(QEvent::MouseMove, empty, Qt::NoButton, Qt::NoButton);
    Send(QEvent::MouseButtonPress, empty, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(dlg->Document().Selected(), nullptr);
    EXPECT_FALSE(dlg->DraggingBone());
    Send(QEvent::MouseMove, empty, Qt::NoButton, Qt::LeftButton);
    Send(QEvent::MouseMove, empty + QPoint(10, 0), Qt::NoButton, Qt::LeftButton);
    // The camera starts at x = 0, and a drag of 10 pixels to the right takes it more than 10 units
    // to the left.
    EXPECT_LT(dlg->View()->Camera().position.x, -10);
    Send(QEvent::MouseButtonRelease, empty, Qt::LeftButton, Qt::NoButton);

    // Outside the host rectangle (taken at the origin) moves do not reach the view.
    Send(QEvent::MouseMove, QPoint(715, 100), Qt::NoButton, Qt::NoButton);
    // The move went to x = 715, past the view's width of 711.
    EXPECT_EQ(dlg->View()->Hovered(), nullptr) << "the background move before cleared it";
}

// Does without the fixture, whose SetUp would build the dialog before the test body could change
// the working folder.
TEST(DialogCursor, AnAnimatedCursorFileInTheWorkingFolderPlaysWhileABoneIsDragged)
{
    gait::test::TempDir dir;
    QFile ani(QString::fromStdString((dir / "3dwns.ani").string()));
    ASSERT_TRUE(ani.open(QIODevice::WriteOnly));
    ani.write(test::AniFile({test::CursorPicture(Qt::red, 2, 2), test::CursorPicture(Qt::blue, 2, 2)}, {}, 3));
    // Closing writes out what is still buffered, so the dialog finds a whole file.
    ani.close();
    const QString before = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(dir.path().string()));
    gait::test::ScriptedWindowPrompt prompt;
    CSkelvioDlg dlg(test::CubeSkeleton(), prompt);
    // The cursor file is looked for while the dialog is built, so the old folder can come back at
    // once. It has to come back before the end of the test, when `dir` goes away.
    QDir::setCurrent(before);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    dlg.View()->Render();

    // One pixel of the current cursor, with the alpha byte masked off so that it compares with
    // plain RGB values.
    const auto colour = [&] { return dlg.cursor().pixmap().toImage().pixel(10, 10) & 0xffffff; };
    // The pelvis is at the origin and so in the middle of the view; (3, 2) is the same shift as in
    // ClientPoint.
    const QPoint pelvis(dlg.View()->width() / 2 + 3, dlg.View()->height() / 2 + 2);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(pelvis), dlg.Client()->mapToGlobal(QPointF(pelvis)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dlg.Client(), &press);
    ASSERT_TRUE(dlg.DraggingBone());
    EXPECT_EQ(colour(), 0xff0000u);
    EXPECT_TRUE(QTest::qWaitFor([&] { return colour() == 0x0000ffu; }, 2000)) << "the second picture follows";
    EXPECT_TRUE(QTest::qWaitFor([&] { return colour() == 0xff0000u; }, 2000)) << "and the first again";

    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(pelvis), dlg.Client()->mapToGlobal(QPointF(pelvis)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(dlg.Client(), &release);
    EXPECT_EQ(dlg.cursor().pixmap().toImage(), NormalCursor().pixmap().toImage());
    // A cursor animation that was still running would set its next picture over the normal cursor
    // during this wait.
    QTest::qWait(120);
    EXPECT_EQ(dlg.cursor().pixmap().toImage(), NormalCursor().pixmap().toImage()) << "the animation stopped";
}

TEST_F(DialogTest, DoubleClicksResetCameraOrBones)
{
    CBone* root = dlg->Document().Root();
    // One notch of 120 brings the camera from 110 to 106, so that the reset has something to undo.
    dlg->View()->OnMouseWheel(0, 120, 0, 0);
    root->Find(2)->Rotate(30, 0);
    root->Translate({0, 5, 0}, false);
    // Taken after the move by 5, so a reset that also put the pelvis back at the origin would be
    // noticed.
    const auto pelvisOffset = root->offsetMatrix().elements();

    Send(QEvent::MouseButtonDblClick, QPoint(50, 50), Qt::LeftButton, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(dlg->View()->Camera().position.z, 110);
    EXPECT_FLOAT_EQ(root->Find(2)->angles()[0], 30) << "a left double click keeps the pose";

    dlg->View()->OnMouseWheel(0, 120, 0, 0);
    Send(QEvent::MouseButtonDblClick, QPoint(50, 50), Qt::RightButton, Qt::RightButton);
    EXPECT_FLOAT_EQ(root->Find(2)->angles()[0], 0);
    EXPECT_EQ(root->offsetMatrix().elements(), pelvisOffset) << "the pelvis keeps its place";
    EXPECT_DOUBLE_EQ(dlg->View()->Camera().position.z, 106) << "a right double click keeps the camera";

    // A notch down gives the 4 units back, 106 + 4 = 110. This one goes through the client widget,
    // while the earlier turns called the view directly.
    QWheelEvent wheel(QPointF(50, 50), dlg->Client()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(dlg->Client(), &wheel);
    EXPECT_DOUBLE_EQ(dlg->View()->Camera().position.z, 110);

    // A sideways wheel (tilt or two-finger swipe) does not zoom.
    QWheelEvent sideways(QPointF(50, 50), dlg->Client()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(-120, 0),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(dlg->Client(), &sideways);
    EXPECT_DOUBLE_EQ(dlg->View()->Camera().position.z, 110);
}

TEST_F(DialogTest, ShowAxesDrawsGreenLinesAndFlipsTheCheckMark)
{
    // A point on the x axis in the view's own coordinates, in the gap between the cubes: the
    // pelvis ends at x = 6 and the femur begins at 16. It lands on column 405, while the pelvis's
    // nearer front edge reaches only to about 400, so the pixel is black until the axis is drawn.
    const QPoint beside = ClientPoint(7, 0, 0) - QPoint(3, 2);
    EXPECT_EQ(dlg->View()->grabFramebuffer().pixel(beside) & 0xffffff, 0u);
    Trigger(kCmdShowAxes);
    EXPECT_TRUE(dlg->Action(kCmdShowAxes)->isChecked());
    EXPECT_EQ(dlg->View()->grabFramebuffer().pixel(beside) & 0xffffff, 0x00ff00u);
    Trigger(kCmdShowAxes);
    EXPECT_FALSE(dlg->Action(kCmdShowAxes)->isChecked());
    EXPECT_EQ(dlg->View()->grabFramebuffer().pixel(beside) & 0xffffff, 0u);
}

TEST_F(DialogTest, FileDialogsAskWithTheirFilters)
{
    // An empty answer is a cancelled dialog; there is one each for Load, Using Data File and Save,
    // in that order.
    for (int i = 0; i < 3; ++i)
        prompt.QueueFile(std::nullopt);
    Trigger(kCmdLoad);
    Trigger(kCmdCreateFromData);
    EXPECT_EQ(dlg->Document().Animation(), nullptr) << "cancelled dialogs change nothing";
    // Save is disabled while there is no animation, so one has to exist before it can ask for a
    // file.
    Trigger(kCmdCreateManually);
    Trigger(kCmdSave);
    const auto asked = prompt.FileChoices();
    ASSERT_EQ(asked.size(), 3u);
    const std::string exports = (gait::HandOverFolder() + "/data_an").toStdString();  // where Markora exports
    // The rows follow the order in which the commands were triggered. A filter is made of label
    // and pattern pairs separated by bars, with two bars at the end.
    const struct {
        bool save;
        const char* ext;
        const char* filter;
        std::string startFolder;
    } expected[] = {{false, "ska", "Skelvio Animation files (*.ska)|*.ska||", {}},
                    {false, "skd", "Skelvio Data files (*.skd)|*.skd|Lab files (*.trc *.c3d *.csv)|*.trc;*.c3d;*.csv||", exports},
                    {true, "ska", "Skelvio Animation files (*.ska)|*.ska||", {}}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(asked[i].kind == gait::test::ScriptedWindowPrompt::Kind::SaveFile, expected[i].save);
        EXPECT_EQ(asked[i].request.defaultExtension, expected[i].ext);
        EXPECT_EQ(asked[i].request.filter, expected[i].filter);
        EXPECT_EQ(asked[i].request.startFolder, expected[i].startFolder);
    }
}

// A plain QDialog closes on Escape and presses its default button on Return. The root bone is
// checked as well because Exit empties the document.
TEST_F(DialogTest, KeysDoNothing)
{
    QTest::keyClick(dlg.get(), Qt::Key_Escape);
    QTest::keyClick(dlg.get(), Qt::Key_Return);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_NE(dlg->Document().Root(), nullptr);
}

TEST(AboutBox, HoldsTheVersionThePurposeAndTheMouseControls)
{
    uikit::CAboutDlg about(SkelvioAbout());
    EXPECT_EQ(about.windowTitle(), "About Skelvio");
    EXPECT_EQ(about.property("dialogId").toInt(), 100);
    EXPECT_EQ(about.size(), QSize(348, 348));
    QStringList texts;
    for (const QLabel* label : about.findChildren<QLabel*>())
        texts << label->text();
    for (const char* text : {"Skelvio Version 0.8.7", "Human gait visualisation..."})
        EXPECT_TRUE(texts.contains(text)) << text;
    EXPECT_TRUE(texts.contains("Common:\nzoom in ................ mouse wheel up\nzoom out .............. mouse wheel down\n"
                               "reset camera ........ left double click\nreset model .......... right double click"));
    // `filter` finds labels that contain the words, while `contains` above compares whole labels.
    EXPECT_EQ(texts.filter("mouse button").size(), 2);
    const auto buttons = about.findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0]->text(), "OK");
    EXPECT_EQ(buttons[0]->property("controlId").toInt(), 1);
    EXPECT_TRUE(buttons[0]->isDefault());
}

TEST_F(DialogTest, AboutBoxAndExit)
{
    // The box opens through the prompt, which logs its title and lets the command return instead
    // of waiting for a user.
    Trigger(kCmdAbout);
    EXPECT_EQ(prompt.Dialogs(), std::vector<std::string>{"About Skelvio"});
    Trigger(kCmdCreateManually);
    const QPoint pelvis = ClientPoint(0, 0, 6);
    Send(QEvent::MouseMove, pelvis, Qt::NoButton, Qt::NoButton);
    // A bone must be hovered before Exit, otherwise finding none afterwards would prove nothing.
    ASSERT_NE(dlg->View()->Hovered(), nullptr);
    Trigger(kCmdExit);
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    // Exit empties the document, but the fixture still owns the dialog, so its state can be read.
    EXPECT_EQ(dlg->Document().Root(), nullptr);
    EXPECT_EQ(dlg->Document().Animation(), nullptr);
    EXPECT_FALSE(dlg->PlaybackTimer().isActive());
    // The view stays with the window, which deletes it, and has nothing left to show or hover.
    EXPECT_EQ(dlg->View()->parentWidget(), dlg->Client());
    EXPECT_EQ(dlg->View()->Hovered(), nullptr);
    // Aims at the place where the pelvis was. A view that still held the old bones would reach for
    // deleted objects here.
    Send(QEvent::MouseMove, pelvis + QPoint(5, 0), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(dlg->View()->Hovered(), nullptr);
}

} // namespace
} // namespace skelvio
