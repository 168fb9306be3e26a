#pragma once

#include "analyser/model/gait_record.h"
#include "analyser/ui/analyser_dlg.h"
#include "analyser/ui/graph_area.h"
#include "support/scripted_window_prompt.h"
#include "support/temp_dir.h"
#include "uikit/control_id.h"

#include "jointtrack/writer.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QMouseEvent>
#include <QSettings>
#include <QTest>
#include <array>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace analyser::test {

struct Marker {
    int x = 0;
    int y = 0;
};

/// A walk of `frames` frames whose five markers (one leg, written for both) move at different
/// speeds; `shift` moves it down.
inline std::vector<std::vector<Marker>> Walk(int frames, int shift = 0)
{
    std::vector<std::vector<Marker>> walk;
    for (int f = 0; f < frames; ++f) {
        std::vector<Marker> markers;
        for (int s = 0; s < 5; ++s)
            markers.push_back({100 + 12 * s + 3 * f, 120 + 15 * s + f * (s + 1) + shift});
        walk.push_back(markers);
    }
    return walk;
}

inline std::filesystem::path WriteWalk(const std::filesystem::path& path, int frames, int shift = 0)
{
    std::filesystem::create_directories(path.parent_path());
    const common::Status status = jointtrack::WriteJointTrackFile(path, Walk(frames, shift));
    EXPECT_TRUE(status.ok()) << status.message;
    return path;
}

inline QString Q(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

/// The lines of a text file written with CR LF line ends, without the empty ones.
inline QStringList Lines(const std::filesystem::path& path)
{
    QFile file(Q(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split("\r\n", Qt::SkipEmptyParts);
}

/// Pixels of the image within `tolerance` (the sum of the channels' differences) of a colour.
inline int PixelsNear(const QImage& image, QColor colour, int tolerance = 40)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) + std::abs(c.blue() - colour.blue()) < tolerance;
        }
    return count;
}

inline QString Stored() { return QSettings("Passolyt", "Analyser").value("Analyser/visibility").toString(); }
inline void Store(const QString& value) { QSettings("Passolyt", "Analyser").setValue("Analyser/visibility", value); }

inline Ranges RangesOf(const GaitRecord& record) { return record.GetRanges(); }

/// The main window over a fresh program folder, with every question answered by the script.
class AnalyserWindowTest : public ::testing::Test {
protected:
    void SetUp() override { QSettings("Passolyt", "Analyser").clear(); }

    CAnalyserDlg& Open(int startCount = 0)
    {
        window = std::make_unique<CAnalyserDlg>(prompt, Q(folder.path()));
        window->SetStartFileCount(startCount);
        window->OnInitDialog();
        // Repaints reach only a shown window.
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return *window;
    }

    /// Adds walks of different lengths and heights through "Add gait".
    void AddGaits(int count)
    {
        for (int i = 0; i < count; ++i) {
            prompt.QueueFile(WriteWalk(folder / ("walk" + std::to_string(i) + ".skd"), 6 + 3 * i, 20 * i));
            QTest::mouseClick(Control<QWidget>(1010), Qt::LeftButton);
        }
    }

    template <class T>
    T* Control(int id) const
    {
        T* control = uikit::FindControl<T>(window.get(), id);
        EXPECT_NE(control, nullptr) << "control " << id;
        return control;
    }

    QWidget* Area() const { return window->GraphArea(); }

    void Press(QPoint p) { QTest::mousePress(Area(), Qt::LeftButton, {}, p); }
    void Release(QPoint p) { QTest::mouseRelease(Area(), Qt::LeftButton, {}, p); }
    void DragMove(QPoint p) { SendMove(p, Qt::LeftButton); }
    void Hover(QPoint p) { SendMove(p, Qt::NoButton); }

    void SelectGait(int row) { Control<QListWidget>(1048)->setCurrentRow(row); }

    gait::test::TempDir folder;
    gait::test::ScriptedWindowPrompt prompt;
    std::unique_ptr<CAnalyserDlg> window;

private:
    void SendMove(QPoint p, Qt::MouseButtons buttons)
    {
        QMouseEvent move(QEvent::MouseMove, p, Area()->mapToGlobal(p), Qt::NoButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(Area(), &move);
    }
};

} // namespace analyser::test
