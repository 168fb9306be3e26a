#include "skelvio/ui/render_command.h"

#include "skelvio/model/animation.h"
#include "skelvio/model/camera.h"
#include "uikit/dialog_units.h"
#include "skelvio/ui/offscreen_view.h"

#include <QFile>
#include <QSaveFile>

#include <cstdio>

namespace skelvio {

namespace {

/// Stands in for the window's timer 1224: ticks arrive only while playback keeps it running.
class TickCounter : public IPlaybackHost {
public:
    bool running = false;

    void StartTimer(unsigned) override { running = true; }
    void StopTimer() override { running = false; }
    void EnableItem(PlaybackItem, bool) override {}
    void SetItemText(PlaybackItem, const std::string&) override {}
    void RedrawMenuBar() override {}
};

std::filesystem::path FsPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

/// Plays the asked animation for `ticks` ticks of its timer, as Play in the window would.
QString Play(const RenderCommand& command, CBone& root)
{
    if (command.ska.isEmpty() && command.skd.isEmpty())
        return {};
    TickCounter timer;
    CAnimation animation(&timer);
    const common::Status loaded = command.ska.isEmpty() ? animation.LoadJointTracks(FsPath(command.skd))
                                                : animation.Load(FsPath(command.ska));
    if (loaded.code == common::StatusCode::Incomplete)
        std::fprintf(stderr, "skelvio: %s\n", loaded.message.c_str());
    else if (!loaded.ok())
        return QString::fromStdString(loaded.message);
    animation.Play();
    for (int tick = 0; tick < command.ticks && timer.running; ++tick)
        animation.Tick(root);
    return {};
}

} // namespace

QString RenderPicture(const RenderCommand& command, CBone& root)
{
    if (QString failed = Play(command, root); !failed.isEmpty())
        return failed;
    QString error;
    auto view = COffscreenView::Create(uikit::DialogX(474), uikit::DialogY(399), &error);
    if (!view)
        return error;
    view->Render(&root, CCamera(), false);
    QSaveFile file(command.png);
    if (!file.open(QIODevice::WriteOnly) || !view->Image().save(&file, "PNG") || !file.commit())
        return QString("cannot write \"%1\": %2").arg(command.png, file.errorString());
    return {};
}

} // namespace skelvio
