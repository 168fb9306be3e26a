// Skelvio: the 3D gait viewer. Without options it opens its window (with a lone file name or
// --open FILE, on that file); --convert and --render do the same work as the menu commands
// without one, on the same scene document. --convert needs no window system at all. Arguments
// that are not its own are ignored, with a note.
#include "skelvio/model/convert.h"
#include "skelvio/model/skeleton.h"
#include "skelvio/model/skelvio_document.h"
#include "skelvio/ui/command_line.h"
#include "skelvio/ui/gl_format.h"
#include "skelvio/ui/render_command.h"
#include "skelvio/ui/skelvio_dlg.h"
#include "uikit/program_start.h"
#include "uikit/qt_prompt.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include <cstdio>
#include <filesystem>

using namespace skelvio;

namespace {

/// The skeleton with its axes, or null after the mesh reader's message on standard error.
std::unique_ptr<CBone> LoadSkeleton()
{
    std::error_code ec;
    const auto programDir = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    const auto dataRoot = FindDataRoot(programDir);
    std::unique_ptr<CBone> root;
    if (const common::Status built = BuildSkeleton(dataRoot, root); !built.ok()) {
        std::fprintf(stderr, "%s\n", built.message.c_str());
        return nullptr;
    }
    // Without axes nothing turns, but the model still shows: say so and go on.
    if (const common::Status axes = LoadAxes(*root, dataRoot / kAxisFile); !axes.ok())
        std::fprintf(stderr, "skelvio: %s\n", axes.message.c_str());
    return root;
}

/// Skelvio reads only its own options: what else the command line holds is named and left.
void NoteIgnored(const QStringList& ignored)
{
    for (const QString& argument : ignored)
        std::fprintf(stderr, argument.startsWith('-') ? "skelvio: \"%s\" is not one of its options; ignored\n"
                                                      : "skelvio: \"%s\" ignored: only a lone file name opens\n",
                     qPrintable(argument));
}

/// The animation of a joint-track file saved as ".ska"; needs no display.
int Convert(const ConvertCommand& command)
{
    const common::Status status = ConvertJointTracks(QFile::encodeName(command.skd).toStdString(),
                                             QFile::encodeName(command.ska).toStdString());
    if (status.ok())
        return 0;
    if (status.code == common::StatusCode::Incomplete)
        std::fprintf(stderr, "skelvio: %s (\"%s\" holds the frames before the damage)\n", status.message.c_str(),
                     qPrintable(command.ska));
    else
        std::fprintf(stderr, "skelvio: %s\n", status.message.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (const auto answered = gait::AnswerHelpOrVersion(argc, argv, "skelvio", Usage()))
        return *answered;
    QStringList words;
    for (int i = 0; i < argc; ++i)
        words << QString::fromLocal8Bit(argv[i]);
    QString error;
    QStringList ignored;
    auto command = ParseCommandLine(words.mid(1), &error, &ignored);
    if (command && std::holds_alternative<ConvertCommand>(*command)) {
        // Without the window system: a core application only.
        QCoreApplication app(argc, argv);
        NoteIgnored(ignored);
        return Convert(std::get<ConvertCommand>(*command));
    }
    // Some arguments may be Qt's own (-platform, -display ...): Qt takes those, and what it
    // leaves is read again. Without a platform none can be Qt's.
    if (!command && !gait::PlatformNamed(argc, argv)) {
        std::fprintf(stderr, "skelvio: %s\n%s", qPrintable(error), qPrintable(Usage()));
        return 2;
    }
    QSurfaceFormat::setDefaultFormat(SkelvioGlFormat());
    const auto app = gait::StartApplication(argc, argv, "skelvio", "the 3D view", "without one, run it under xvfb-run");
    if (!app)
        return 1;
    if (!(command = ParseCommandLine(QApplication::arguments().mid(1), &error, &ignored))) {
        std::fprintf(stderr, "skelvio: %s\n%s", qPrintable(error), qPrintable(Usage()));
        return 2;
    }
    NoteIgnored(ignored);
    // Qt's own arguments asked for a window platform.
    if (const auto* convert = std::get_if<ConvertCommand>(&*command))
        return Convert(*convert);

    std::unique_ptr<CBone> root = LoadSkeleton();
    if (!root)
        return 1;
    if (const auto* render = std::get_if<RenderCommand>(&*command)) {
        CSkelvioDocument document(std::move(root));
        if (const QString failed = RenderPicture(*render, document); !failed.isEmpty()) {
            std::fprintf(stderr, "skelvio: %s\n", qPrintable(failed));
            return 1;
        }
        return 0;
    }
    if (QGuiApplication::platformName() == "offscreen") {
        std::fprintf(stderr, "skelvio: the window cannot show its 3D view on the offscreen platform\n");
        return 1;
    }
    const QString file = std::get<WindowCommand>(*command).open;
    uikit::CQtPrompt prompt;
    CSkelvioDlg dialog(std::move(root), prompt);
    prompt.SetParent(&dialog);
    if (!file.isEmpty())
        QTimer::singleShot(0, &dialog, [&dialog, file] { dialog.Open(file); });
    dialog.exec();
    return 0;
}
