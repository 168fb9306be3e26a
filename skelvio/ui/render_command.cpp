/*
 * Loads an animation into the document, advances it by hand and writes one off-screen frame as
 * PNG. Each stage reports failure as a non-empty string, which ends the run before the next stage
 * starts. No event loop drives playback here: the loop in Play takes the place of the timer.
 */
#include "skelvio/ui/render_command.h"

#include "skelvio/model/skelvio_document.h"
#include "skelvio/model/camera.h"
#include "uikit/dialog_units.h"
#include "skelvio/ui/offscreen_view.h"

#include <QFile>
#include <QSaveFile>

#include <cstdio>

namespace skelvio {

namespace {

std::filesystem::path FsPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

/// Plays the asked animation for `ticks` ticks of its timer, as Play in the window would: ticks
/// arrive only while playback keeps the timer running.
QString Play(const RenderCommand& command, CSkelvioDocument& document)
{
    // With neither file given the skeleton is drawn as it stands; with both, the ska file wins.
    if (command.ska.isEmpty() && command.skd.isEmpty())
        return {};
    const common::Status loaded = command.ska.isEmpty() ? document.CreateFromData(FsPath(command.skd))
                                                : document.Load(FsPath(command.ska));
    // Incomplete still leaves something to play, so it only warns on stderr.
    if (loaded.code == common::StatusCode::Incomplete)
        std::fprintf(stderr, "skelvio: %s\n", loaded.message.c_str());
    else if (!loaded.ok())
        return QString::fromStdString(loaded.message);
    document.Play();
    // With 100 ticks asked and playback ending at the 30th, the loop stops after 30.
    for (int tick = 0; tick < command.ticks && document.Playing(); ++tick)
        document.Tick();
    return {};
}

} // namespace

QString RenderPicture(const RenderCommand& command, CSkelvioDocument& document)
{
    if (QString failed = Play(command, document); !failed.isEmpty())
        return failed;
    QString error;
    auto view = COffscreenView::Create(uikit::DialogX(474), uikit::DialogY(399), &error);
    if (!view)
        return error;
    view->Render(document.Root(), CCamera(), document.ShowAxes());
    QSaveFile file(command.png);
    // The chain stops at the first failure, so commit never replaces the target after a failed
    // save.
    if (!file.open(QIODevice::WriteOnly) || !view->Image().save(&file, "PNG") || !file.commit())
        return QString("cannot write \"%1\": %2").arg(command.png, file.errorString());
    return {};
}

} // namespace skelvio
