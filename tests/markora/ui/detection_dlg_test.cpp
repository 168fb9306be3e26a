#include "support/scripted_prompt.h"
#include "markora/model/stream_pair.h"
#include "markora/model/video_stream.h"
#include "markora/ui/detection_dlg.h"
#include "markora/ui/frame_dlg.h"
#include "markora/ui/markora_dlg.h"
#include "markora/ui/markora_settings.h"
#include "recording.h"
#include "support/temp_dir.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace markora {
namespace {

constexpr int kCmdDetection = 32860;
constexpr int kFirstPanel = 1002;

// A skin-coloured picture (redder than green by 60) with two red markers (by 180) on it.
void PaintSkinAndMarkers(int, test::Picture& p)
{
    p.Fill(0, 0, p.width, p.height, 120, 150, 210);
    for (const int cx : {80, 220})
        for (int y = 115; y <= 125; ++y)
            for (int x = cx - 5; x <= cx + 5; ++x)
                if ((x - cx) * (x - cx) + (y - 120) * (y - 120) <= 25)
                    p.Set(x, y, 30, 40, 220);
}

class DetectionDlgTest : public ::testing::Test {
protected:
    DetectionDlgTest() : dlg(&prompt) {}

    void SetUp() override
    {
        test::WriteRecording(walk, 6, 320, 240, PaintSkinAndMarkers);
        prompt.QueueFile(walk);
        dlg.Command(32808)->trigger();
        prompt.AnswerAllWith(true);
        dlg.show();
    }

    // Runs the detection dialog with `work` done on it while it is open.
    void WithDetectionDialog(const std::function<void(CDetectionDlg&)>& work)
    {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<CDetectionDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            work(*dialog);
            ran = true;
            if (dialog->isVisible())
                dialog->reject();
        });
        dlg.Command(kCmdDetection)->trigger();
        EXPECT_TRUE(ran);
    }

    // The colour of the first panel at a frame pixel, as the window shows it now.
    QColor PanelAt(int x, int y)
    {
        QWidget* panel = dlg.Control(kFirstPanel);
        const QImage shown = panel->grab().toImage();
        return shown.pixelColor(x * shown.width() / 320, y * shown.height() / 240);
    }

    static void Accept(CDetectionDlg& dialog)
    {
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    }

    gait::test::TempDir dir;
    std::filesystem::path walk = dir / "walk.avi";
    gait::test::ScriptedPrompt prompt;
    CMarkoraDlg dlg;
};

// The panels show what the settings in the dialog find, as they change; OK gives them to the
// pair and keeps them for the next start, and Segmentation then uses them.
TEST_F(DetectionDlgTest, PreviewsOnThePanelsAndOkTakesAndKeepsTheSettings)
{
    const QColor skin = PanelAt(150, 60), marker = PanelAt(80, 120);
    WithDetectionDialog([&](CDetectionDlg& dialog) {
        EXPECT_FALSE(dialog.PreviewRule(1));
        dialog.findChild<QCheckBox*>("robust")->setChecked(true);
        ASSERT_TRUE(dialog.PreviewRule(1));
        const int automatic = dialog.PreviewRule(1)->threshold;
        EXPECT_GT(automatic, 60);
        EXPECT_LE(automatic, 180);
        QApplication::processEvents();
        EXPECT_EQ(PanelAt(150, 60), skin);
        EXPECT_NE(PanelAt(80, 120), marker) << "marker pixels are tinted";

        // By hand below the skin's excess: the skin is tinted too.
        dialog.findChild<QRadioButton*>("byHand")->setChecked(true);
        dialog.findChild<QSpinBox*>("threshold")->setValue(50);
        QApplication::processEvents();
        EXPECT_NE(PanelAt(150, 60), skin);
        dialog.findChild<QSpinBox*>("threshold")->setValue(120);
        Accept(dialog);
    });
    EXPECT_EQ(PanelAt(80, 120), marker) << "no preview once closed";
    EXPECT_TRUE(dlg.Pair().Detection().robust);
    EXPECT_EQ(dlg.Pair().Detection().threshold, 120);
    EXPECT_EQ(StoredDetectionSettings(), dlg.Pair().Detection());
    EXPECT_EQ(CMarkoraDlg(&prompt).Pair().Detection(), dlg.Pair().Detection());

    dlg.Command(32816)->trigger(); // Segmentation
    const CMarkerList& list = dlg.Pair().Stream(1).markerLists().at(0);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].x, 80);
    EXPECT_EQ(list[1].x, 220);
}

TEST_F(DetectionDlgTest, CancelLeavesTheSettingsAsTheyWere)
{
    const DetectionSettings before = dlg.Pair().Detection(), stored = StoredDetectionSettings();
    WithDetectionDialog([](CDetectionDlg& dialog) {
        QCheckBox* robust = dialog.findChild<QCheckBox*>("robust");
        robust->setChecked(!robust->isChecked());
        dialog.findChild<QSpinBox*>("minArea")->setValue(42);
    });
    EXPECT_EQ(dlg.Pair().Detection(), before);
    EXPECT_EQ(StoredDetectionSettings(), stored);
}

// "Pick from Frame..." opens the frame dialog; a click on a marker sets the threshold halfway
// between its red excess and the skin's around it, a click on skin is told and waits.
TEST_F(DetectionDlgTest, ClickingAMarkerInTheFrameDialogPicksTheThreshold)
{
    const std::size_t toldBefore = prompt.Messages().size();
    WithDetectionDialog([&](CDetectionDlg& dialog) {
        QTimer::singleShot(0, [&] {
            auto* frame = qobject_cast<CFrameDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(frame, nullptr);
            auto click = [&](QPoint at) {
                QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), frame->mapToGlobal(QPointF(at)), Qt::LeftButton,
                                  Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(frame, &press);
            };
            click(QPoint(150, 60));
            EXPECT_TRUE(frame->isVisible());
            click(QPoint(220, 121));
            EXPECT_FALSE(frame->isVisible());
        });
        dialog.findChild<QPushButton*>("pick")->click();
        EXPECT_TRUE(dialog.findChild<QRadioButton*>("byHand")->isChecked());
        EXPECT_EQ(dialog.Settings().threshold, (180 + 60 + 1) / 2);
        EXPECT_TRUE(dialog.Settings().robust);
    });
    ASSERT_EQ(prompt.Messages().size(), toldBefore + 1);
    EXPECT_EQ(prompt.Messages().back(), "No marker stands out here: click the middle of a red marker.");
}

// The marker colour: bright is a rule of its own; with the picked colour, a click on a marker
// in the frame dialog takes that marker's colour and the threshold of its score, and OK keeps it.
TEST_F(DetectionDlgTest, ThePickedColourIsTakenFromTheClickedMarker)
{
    WithDetectionDialog([&](CDetectionDlg& dialog) {
        dialog.findChild<QCheckBox*>("robust")->setChecked(true);
        auto* colour = dialog.findChild<QComboBox*>("markerColour");
        colour->setCurrentIndex(2);
        EXPECT_EQ(dialog.Settings().colour, MarkerColour{MarkerColour::Kind::Bright});
        colour->setCurrentIndex(1);
        EXPECT_EQ(dialog.Settings().colour.kind, MarkerColour::Kind::Picked);
        QTimer::singleShot(0, [&] {
            auto* frame = qobject_cast<CFrameDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(frame, nullptr);
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(80, 121), frame->mapToGlobal(QPointF(80, 121)), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(frame, &press);
        });
        dialog.findChild<QPushButton*>("pick")->click();
        const MarkerColour picked = dialog.Settings().colour;
        EXPECT_EQ(picked.kind, MarkerColour::Kind::Picked);
        EXPECT_GT(picked.red, picked.green + 120) << MarkerColourText(picked); // the marker's red, not the skin's
        EXPECT_GT(picked.red, picked.blue + 120) << MarkerColourText(picked);
        EXPECT_TRUE(dialog.Settings().threshold.has_value());
        EXPECT_TRUE(dialog.findChild<QLabel*>("pickedColour")->isVisibleTo(&dialog));
        Accept(dialog);
    });
    EXPECT_EQ(dlg.Pair().Detection().colour.kind, MarkerColour::Kind::Picked);
}

// "Draw on Frame..." of a stream opens its frame dialog, where a drag draws an area to ignore;
// a marker with its centre there is not found, and Clear gives it back, also after a restart.
TEST_F(DetectionDlgTest, AreasToIgnoreAreDrawnOnTheFrameOfTheirStream)
{
    WithDetectionDialog([&](CDetectionDlg& dialog) {
        dialog.findChild<QCheckBox*>("robust")->setChecked(true);
        EXPECT_FALSE(dialog.findChild<QPushButton*>("drawIgnore2")->isEnabled()) << "stream 2 has no video";
        QTimer::singleShot(0, [&] {
            auto* frame = qobject_cast<CFrameDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(frame, nullptr);
            auto mouse = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
                QMouseEvent event(type, QPointF(at), frame->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, Qt::NoModifier);
                QApplication::sendEvent(frame, &event);
            };
            mouse(QEvent::MouseButtonPress, QPoint(60, 100), Qt::LeftButton);
            mouse(QEvent::MouseButtonRelease, QPoint(60, 101), Qt::NoButton);
            EXPECT_TRUE(frame->isVisible()) << "a drag without area waits for the next";
            mouse(QEvent::MouseButtonPress, QPoint(100, 140), Qt::LeftButton);
            mouse(QEvent::MouseMove, QPoint(80, 120), Qt::LeftButton);
            mouse(QEvent::MouseButtonRelease, QPoint(60, 100), Qt::NoButton);
            EXPECT_FALSE(frame->isVisible());
        });
        dialog.findChild<QPushButton*>("drawIgnore1")->click();
        EXPECT_EQ(dialog.Settings().ignore[0], (std::vector<PixelRect>{{60, 100, 41, 41}}));
        EXPECT_EQ(dialog.findChild<QLabel*>("ignoreCount1")->text(), "1 area");
        EXPECT_EQ(dialog.PreviewRule(1)->ignore, dialog.Settings().ignore[0]);
        Accept(dialog);
    });
    EXPECT_EQ(StoredDetectionSettings().ignore[0], dlg.Pair().Detection().ignore[0]);
    dlg.Command(32816)->trigger(); // Segmentation
    const CMarkerList& list = dlg.Pair().Stream(1).markerLists().at(0);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].x, 220);

    WithDetectionDialog([&](CDetectionDlg& dialog) {
        dialog.findChild<QPushButton*>("clearIgnore1")->click();
        EXPECT_EQ(dialog.findChild<QLabel*>("ignoreCount1")->text(), "none");
        Accept(dialog);
    });
    EXPECT_TRUE(dlg.Pair().Detection().ignore[0].empty());
    EXPECT_TRUE(StoredDetectionSettings().ignore[0].empty()) << "the cleared areas do not come back with the next start";
}

} // namespace
} // namespace markora
