/*
 * Turns the argument list into one of three commands in a single left-to-right pass, where an
 * option that takes values moves the index past them. The first command option fixes the command,
 * a second one is an error, and the render options count only after --render. Anything else is
 * collected as unknown, and a lone file name among it may still become the window command.
 */
#include "skelvio/ui/command_line.h"

#include <QStringList>

namespace skelvio {

QString Usage()
{
    return "usage: skelvio [FILE.ska | FILE.skd | --open FILE.ska | --open FILE.skd]\n"
           "       skelvio --convert IN.skd OUT.ska\n"
           "       skelvio --render OUT.png [--ska FILE | --skd FILE] [--ticks N]\n"
           "       skelvio --help | --version\n";
}

namespace {

/// Reads the value of --render's option args[i] (--ska, --skd or --ticks) and moves i onto it;
/// false with `error` when it is missing or wrong.
bool ReadRenderOption(const QStringList& args, qsizetype& i, RenderCommand& render, QString* error)
{
    const QString& option = args[i];
    if (i + 1 >= args.size()) {
        *error = QString("%1 needs a value").arg(option);
        return false;
    }
    const QString& value = args[++i];
    if (option == "--ticks") {
        bool ok = false;
        // toInt clears ok for text that is not a whole int, such as "5x". A repeated --ticks
        // replaces the earlier count.
        render.ticks = value.toInt(&ok);
        if (!ok || render.ticks < 0) {
            *error = QString("--ticks needs a count of 0 or more, not \"%1\"").arg(value);
            return false;
        }
        return true;
    }
    if (!render.ska.isEmpty() || !render.skd.isEmpty()) {
        *error = "give one animation: --ska or --skd, once";
        return false;
    }
    (option == "--ska" ? render.ska : render.skd) = value;
    return true;
}

} // namespace

// error is written only on failure, ignored only on success.
std::optional<Command> ParseCommandLine(const QStringList& args, QString* error, QStringList* ignored)
{
    std::optional<Command> command;
    QStringList unknown;  // in the order given
    QStringList words;    // arguments that are not options
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& argument = args[i];
        // Looked up anew in each pass because command changes on the way: in "--ticks 5 --render
        // o.png" the first two arguments come before the command and end up unknown.
        auto* render = command ? std::get_if<RenderCommand>(&*command) : nullptr;
        if (argument == "--convert" || argument == "--open" || argument == "--render") {
            if (command) {
                *error = "give one of --convert, --open and --render";
                return std::nullopt;
            }
            if (argument == "--convert") {
                // Both file names must follow: for "--convert a.skd b.ska" i is 0 and the size 3,
                // so i + 2 is still inside.
                if (i + 2 >= args.size()) {
                    *error = "--convert needs an input .skd file and an output .ska file";
                    return std::nullopt;
                }
                command = ConvertCommand{args[i + 1], args[i + 2]};
                i += 2;
            } else if (argument == "--open") {
                if (i + 1 >= args.size()) {
                    *error = "--open needs one animation (.ska) or joint-track (.skd) file";
                    return std::nullopt;
                }
                command = WindowCommand{args[++i]};
            } else {
                // An option in place of the picture name counts as a missing name.
                if (i + 1 >= args.size() || args[i + 1].startsWith("--")) {
                    *error = "--render needs an output .png file";
                    return std::nullopt;
                }
                command = RenderCommand{args[++i], {}, {}, 0};
            }
        } else if (render && (argument == "--ska" || argument == "--skd" || argument == "--ticks")) {
            if (!ReadRenderOption(args, i, *render, error))
                return std::nullopt;
        } else {
            unknown << argument;
            if (!argument.startsWith('-'))
                words << argument;
        }
    }
    // Without a command a lone file name opens as with --open, as a file manager starts it.
    if (!command && words.size() == 1) {
        // For "-x a.ska" this opens a.ska and leaves -x in the ignored list; two file names open
        // neither.
        command = WindowCommand{words.front()};
        unknown.removeOne(words.front());
    }
    if (ignored)
        *ignored = unknown;
    return command ? *command : WindowCommand{};
}

} // namespace skelvio
