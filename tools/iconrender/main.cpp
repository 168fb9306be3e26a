// iconrender OUTDIR SIZE...: the three programs' window icons as PNG files of the hicolor icon
// theme, OUTDIR/hicolor/SIZExSIZE/apps/NAME.png, drawn by the code that draws the window icons.
#include "analyser/ui/analyser_icons.h"
#include "markora/ui/markora_icon.h"
#include "skelvio/ui/skelvio_art.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>

#include <cstdio>
#include <cstdlib>
#include <functional>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: iconrender OUTDIR SIZE...\n");
        return 2;
    }
    // The build has no display; pictures need none.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const struct {
        const char* name;
        std::function<QPixmap(int)> draw;
    } icons[] = {
        {"markora", markora::MarkoraIconPixmap},
        {"analyser", analyser::ApplicationIconPixmap},
        {"skelvio", skelvio::SkelvioIconPixmap},
    };
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size <= 0) {
            std::fprintf(stderr, "iconrender: \"%s\" is not a size in pixels\n", argv[i]);
            return 2;
        }
        const QString folder = QStringLiteral("%1/hicolor/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(size);
        if (!QDir().mkpath(folder)) {
            std::fprintf(stderr, "iconrender: cannot make %s\n", qPrintable(folder));
            return 1;
        }
        for (const auto& icon : icons) {
            const QString file = QStringLiteral("%1/%2.png").arg(folder, icon.name);
            if (!icon.draw(size).save(file, "PNG")) {
                std::fprintf(stderr, "iconrender: cannot write %s\n", qPrintable(file));
                return 1;
            }
        }
    }
    return 0;
}
