#pragma once

#include <QString>

#include <optional>
#include <variant>

namespace skelvio {

/// `skelvio --convert IN.skd OUT.ska`: the animation built from a joint-track file, saved.
struct ConvertCommand {
    QString skd, ska;
};

/// `skelvio --render OUT.png [--ska F | --skd F] [--ticks N]`: the view after N timer ticks.
struct RenderCommand {
    QString png;
    QString ska, skd;
    int ticks = 0;
};

/// The window, when no option is given; `skelvio --open FILE` or `skelvio FILE` (as a file
/// manager opens a file) opens FILE in it as Load (".ska") or Create > Using Data File (".skd")
/// would.
struct WindowCommand {
    QString open;
};

using Command = std::variant<WindowCommand, ConvertCommand, RenderCommand>;

/// The command the arguments ask for (argv without the program name), or nullopt with
/// `error` saying what is wrong with one of Skelvio's own options. Arguments it does not know
/// (another option, a file name beside a command or beside another file name) are left out
/// and listed in `ignored`.
std::optional<Command> ParseCommandLine(const QStringList& args, QString* error, QStringList* ignored = nullptr);

/// The usage lines, printed by --help and with a command-line error.
QString Usage();

} // namespace skelvio
