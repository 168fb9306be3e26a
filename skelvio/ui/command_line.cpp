#include "skelvio/ui/command_line.h"

#include <QStringList>

namespace skelvio {

QString Usage()
{
    return "usage: skelvio [--open FILE.ska | --open FILE.skd]\n"
           "       skelvio --convert IN.skd OUT.ska\n"
           "       skelvio --render OUT.png [--ska FILE | --skd FILE] [--ticks N]\n"
           "       skelvio --help | --version\n";
}

std::optional<Command> ParseCommandLine(const QStringList& args, QString* error)
{
    if (args.isEmpty())
        return WindowCommand{};
    if (args[0] == "--convert") {
        if (args.size() != 3) {
            *error = "--convert needs an input .skd file and an output .ska file";
            return std::nullopt;
        }
        return ConvertCommand{args[1], args[2]};
    }
    if (args[0] == "--open") {
        if (args.size() != 2) {
            *error = "--open needs one animation (.ska) or joint-track (.skd) file";
            return std::nullopt;
        }
        return WindowCommand{args[1]};
    }
    if (args[0] != "--render") {
        *error = QString("unknown option \"%1\"").arg(args[0]);
        return std::nullopt;
    }
    if (args.size() < 2 || args[1].startsWith("--")) {
        *error = "--render needs an output .png file";
        return std::nullopt;
    }
    RenderCommand render{args[1], {}, {}, 0};
    for (qsizetype i = 2; i < args.size(); i += 2) {
        const QString& option = args[i];
        if (i + 1 >= args.size()) {
            *error = QString("%1 needs a value").arg(option);
            return std::nullopt;
        }
        const QString& value = args[i + 1];
        if (option == "--ska" || option == "--skd") {
            if (!render.ska.isEmpty() || !render.skd.isEmpty()) {
                *error = "give one animation: --ska or --skd, once";
                return std::nullopt;
            }
            (option == "--ska" ? render.ska : render.skd) = value;
        } else if (option == "--ticks") {
            bool ok = false;
            render.ticks = value.toInt(&ok);
            if (!ok || render.ticks < 0) {
                *error = QString("--ticks needs a count of 0 or more, not \"%1\"").arg(value);
                return std::nullopt;
            }
        } else {
            *error = QString("unknown option \"%1\"").arg(option);
            return std::nullopt;
        }
    }
    return render;
}

} // namespace skelvio
