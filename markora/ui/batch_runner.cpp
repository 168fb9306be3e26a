/*
 * Runs command-line words as a script on one pair of video streams. RunBatch first looks up the
 * words in the table from Commands, checks numbers, thresholds and areas, and gathers a plan; then
 * it runs the plan in order and stops at the first failure. The commands share one CStreamPair, so
 * each works on the recordings and settings left by those before it, and order on the command line
 * matters. The result is 2 for a command line refused by the check, 1 for a command that failed
 * and 0 otherwise. The help text comes from the same table.
 */
#include "markora/ui/batch_runner.h"

#include "common/batch_prompt.h"
#include "markora/model/avi_frame_source.h"
#include "markora/model/detection_settings.h"
#include "markora/model/joint_commands.h"
#include "markora/model/joint_gaps.h"
#include "markora/model/lab_export.h"
#include "markora/model/marker_colour.h"
#include "markora/model/memory_window.h"
#include "markora/model/messages.h"
#include "markora/model/stream_control_ids.h"
#include "markora/model/stream_pair.h"
#include "markora/model/video_stream.h"
#include "markora/ui/control_ids.h"

#include "common/parse_number.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace markora {
namespace {

// Tells RunBatch what to check before the plan starts. Path stands for any text that only the
// command itself can judge, so colours and calibrations use it as well as file names.
enum class Argument { None, Path, Number, Threshold, Area };

// A false return from run ends the batch with 1. Commands with Argument::None are handed an empty
// string.
struct Command {
    Argument argument;
    std::function<bool(CStreamPair&, const std::string&)> run;
    const char* argumentName = "";  ///< what the help shows after the command
};

// Longest help line in characters, not counting the newline.
constexpr std::size_t kHelpWidth = 92;

/// The commands by name, in the order the help lists them.
using CommandTable = std::vector<std::pair<std::string, Command>>;

/// The numbers of the command line: optional '-' and digits.
std::optional<int> ParseInt(std::string_view text)
{
    return common::ParseNumber<int>(text, {.plusSign = false});
}

// The window's Find Samples and Lock quietly do nothing with one stream; a script is told.
void NeedBothStreams(const CStreamPair& pair, const char* command)
{
    // RunBatch catches this, prints the text and returns 1.
    if (pair.LoadedStreamCount() != 2)
        throw std::runtime_error(std::string(command) + " needs video in both streams");
}

// The handlers keep references to the window, the prompt and the output streams, so the table must
// not outlive them; both callers create those first. The helpers below that take a stream number
// or a writer return a handler with that value copied in, which lets one body serve several
// commands.
CommandTable Commands(const MemoryWindow& window, common::BatchPrompt& prompt, std::ostream& out, std::ostream& err)
{
    // Prints a line for both streams, loaded or not. The position counts from the start of the
    // range: frame 120 in a range locked at 100 prints 20.
    auto status = [&window, &out](CStreamPair& p, const std::string&) {
        for (int n = 1; n <= 2; ++n) {
            out << window.ControlText(ControlIdsOf(n).caption);
            if (p.Stream(n).HasVideo())
                out << ", Position: " << p.Stream(n).RelativePosition();
            out << '\n';
        }
        return true;
    };
    auto goTo = [](int n) {
        return [n](CStreamPair& p, const std::string& arg) {
            // RunBatch has already refused text that is no number, so the 0 is not reached from
            // there. Negative numbers pass that check and go to GoCommand as they are.
            p.GoCommand(n, ParseInt(arg).value_or(0));
            return true;
        };
    };
    // Export names no program folder and starts nothing, so it says itself when there is
    // nothing to write.
    // Like Start Analyser's data_an, the folder is made when missing.
    auto exportTo = [&prompt, &err](CStreamPair& p, const std::string& dir) {
        if (p.LoadedStreamCount() == 0) {
            prompt.Tell(common::Prompt::Icon::Warning, kCaption, kNoVideoLoaded, "");
            return false;
        }
        std::error_code ec;
        // With ec given, a failure is reported through it instead of thrown, and a folder that
        // already exists is no error, so a script can be run again into the same place.
        std::filesystem::create_directories(dir, ec);
        if (ec) {
            prompt.Tell(common::Prompt::Icon::Warning, kCaption, kCannotWriteFile, dir + ": " + ec.message());
            return false;
        }
        const JointTrackExport result = p.ExportJointTracks(std::filesystem::path(dir) / "markora");
        // Files written before a failure are still named; the outcome alone decides the return
        // value.
        if (!result.written.empty())
            err << "markora: " << p.ExportNote() << '\n';
        return bool(result.outcome);
    };
    auto calibrate = [&prompt](int n) {
        return [n, &prompt](CStreamPair& p, const std::string& line) {
            // Parsing comes before the video check, so a malformed calibration is the one reported
            // when both are wrong. The video check means --calibrate1 has to follow --open1.
            auto outcome = labfiles::Calibration::Parse(line);
            if (!outcome.value) {
                prompt.Tell(common::Prompt::Icon::Warning, kCaption, outcome.status.message, "--calibrate" + std::to_string(n) + " " + line);
                return false;
            }
            if (!p.Stream(n).HasVideo()) {
                prompt.Tell(common::Prompt::Icon::Warning, kCaption, kNoVideoLoaded, "--calibrate" + std::to_string(n) + " needs video in stream " + std::to_string(n));
                return false;
            }
            p.SetCalibration(n, std::move(outcome.value));
            return true;
        };
    };
    // The three writers share one signature, so one handler fits them all; type serves only to
    // list the written files in the note.
    auto labExport = [&prompt, &err](common::Status (*write)(const CStreamPair&, const std::filesystem::path&), LabFileType type) {
        return [write, type, &prompt, &err](CStreamPair& p, const std::string& path) {
            const common::Status outcome = write(p, path);
            if (!outcome)
                prompt.Tell(common::Prompt::Icon::Warning, kCaption, outcome.message, outcome.detail);
            else
                err << "markora: " << WrittenNote(LabExportFiles(p, path, type)) << '\n';
            return bool(outcome);
        };
    };
    // An area to ignore belongs to robust detection, so it switches it on as --threshold does.
    auto ignore = [](int n) {
        // Areas are appended, so repeating the option adds areas instead of replacing the last
        // one. The parse result is not tested because RunBatch has already refused text that
        // ParsePixelRect rejects.
        return [n](CStreamPair& p, const std::string& arg) {
            PixelRect area;
            ParsePixelRect(arg, area);
            p.Detection().robust = true;
            p.Detection().ignore[static_cast<std::size_t>(n - 1)].push_back(area);
            return true;
        };
    };
    // Tracks both streams from their current frames and prints each one's status line.
    auto track = [&prompt, &out](CStreamPair& p, const std::string&) {
        if (p.LoadedStreamCount() == 0) {
            prompt.Tell(common::Prompt::Icon::Warning, kCaption, kNoVideoLoaded, "");
            return false;
        }
        TrackCommand(p, prompt);
        // Gaps are counted over FrameLists, so frames outside a locked range are left out. A
        // stream whose status text is empty prints nothing.
        for (int n = 1; n <= 2; ++n)
            if (p.Stream(n).HasVideo())
                if (const std::string line = GapStatusText(n, CountJointGaps(p.Stream(n).FrameLists()));
                    !line.empty())
                    out << line << '\n';
        return true;
    };
    return {
        {"--open1", {Argument::Path, [](CStreamPair& p, const std::string& f) { return bool(p.OpenStream(1, f)); }, "FILE.avi"}},
        {"--open2", {Argument::Path, [](CStreamPair& p, const std::string& f) { return bool(p.OpenStream(2, f)); }, "FILE.avi"}},
        {"--goto1", {Argument::Number, goTo(1), "N"}},
        {"--goto2", {Argument::Number, goTo(2), "N"}},
        {"--find-samples", {Argument::None, [](CStreamPair& p, const std::string&) {
             NeedBothStreams(p, "--find-samples");
             p.FindSamples();
             return true;
         }}},
        {"--lock", {Argument::None, [](CStreamPair& p, const std::string&) {
             NeedBothStreams(p, "--lock");
             p.Lock();
             return true;
         }}},
        {"--unlock", {Argument::None, [](CStreamPair& p, const std::string&) { p.Unlock(); return true; }}},
        {"--robust", {Argument::None, [](CStreamPair& p, const std::string&) {
             // Detection settings live in the pair and act on the commands after this one, so they
             // belong before --segment.
             p.Detection().robust = true;
             return true;
         }}},
        {"--threshold", {Argument::Threshold, [](CStreamPair& p, const std::string& arg) {
             // The range 1 to 255 was checked in RunBatch, so the 0 is not reached from there.
             // SegmentAll takes this value in place of the one from AutomaticThreshold.
             p.Detection().robust = true;
             p.Detection().threshold = ParseInt(arg).value_or(0);
             return true;
         }, "N"}},
        {"--marker-colour", {Argument::Path, [&prompt](CStreamPair& p, const std::string& text) {
             // The argument is a plain Path to RunBatch, so a wrong colour shows only when this
             // command runs, after the earlier ones have had their effect.
             const std::optional<MarkerColour> colour = ParseMarkerColour(text);
             if (!colour) {
                 prompt.Tell(common::Prompt::Icon::Warning, kCaption,
                             "--marker-colour takes red, pick:R,G,B (each 0 to 255) or bright, not '" + text + "'", "");
                 return false;
             }
             p.Detection().robust = true;
             p.Detection().colour = *colour;
             return true;
         }, "red|pick:R,G,B|bright"}},
        {"--ignore1", {Argument::Area, ignore(1), "X,Y,W,H"}},
        {"--ignore2", {Argument::Area, ignore(2), "X,Y,W,H"}},
        {"--segment", {Argument::None, [&prompt](CStreamPair& p, const std::string&) {
             // True here does not mean success: RunBatch also asks the prompt for a failure after
             // the command. The same holds for --sort and --track.
             SegmentCommand(p, prompt, nullptr);
             return true;
         }}},
        {"--sort", {Argument::None, [&prompt](CStreamPair& p, const std::string&) {
             SortCommand(p, prompt);
             return true;
         }}},
        {"--track", {Argument::None, track}},
        {"--load-labels", {Argument::Path, [](CStreamPair& p, const std::string& f) { return bool(p.LoadSequenceFile(f)); }, "FILE.sks"}},
        {"--save-labels", {Argument::Path, [](CStreamPair& p, const std::string& f) { return bool(p.SaveFile(f, 2)); }, "FILE.sks"}},
        {"--by-label", {Argument::None, [](CStreamPair& p, const std::string&) {
             // Has to stand before the export it is meant for.
             p.SetExportByLabel(true);
             return true;
         }}},
        {"--export", {Argument::Path, exportTo, "DIR"}},
        {"--calibrate1", {Argument::Path, calibrate(1), "X1,Y1,X2,Y2,METRES"}},
        {"--calibrate2", {Argument::Path, calibrate(2), "X1,Y1,X2,Y2,METRES"}},
        {"--export-csv", {Argument::Path, [labExport](CStreamPair& p, const std::string& dir) {
             // Takes a folder, unlike the TRC and C3D exports, and adds the base name itself: out
             // becomes out/markora.
             return labExport(ExportLabCsv, LabFileType::Csv)(p, (std::filesystem::path(dir) / "markora").string());
         }, "DIR"}},
        {"--export-trc", {Argument::Path, labExport(ExportLabTrc, LabFileType::Trc), "FILE.trc"}},
        {"--export-c3d", {Argument::Path, labExport(ExportLabC3d, LabFileType::C3d), "FILE.c3d"}},
        {"--status", {Argument::None, status}},
    };
}

} // namespace

std::string BatchCommandsHelp()
{
    // No command runs here; these objects only give the handlers something to refer to while the
    // names are read.
    const MemoryWindow window;
    std::ostringstream none;
    common::BatchPrompt prompt(none);
    std::string help, line = "commands:";
    for (const auto& [name, command] : Commands(window, prompt, none, none)) {
        const std::string word = *command.argumentName ? name + " " + command.argumentName : name;
        // The 2 is the gap before each word. The first line reaches 91 characters with --lock, so
        // --unlock, which needs 10 more, starts the next line.
        if (line.size() + 2 + word.size() > kHelpWidth) {
            help += line + '\n';
            line = "         ";
        }
        line += "  " + word;
    }
    // The last line is never over the width inside the loop, so it is still waiting to be added.
    return help + line + '\n';
}

int RunBatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    MemoryWindow window;
    common::BatchPrompt prompt(err);
    CStreamPair pair(window, prompt, AviFrameSources());
    // The plan points at entries of this table, so it must stay alive and unchanged until the last
    // command has run.
    const CommandTable commands = Commands(window, prompt, out, err);

    // The whole command line is checked before anything runs.
    std::vector<std::pair<const Command*, std::string>> plan;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const auto it = std::ranges::find(commands, args[i], &CommandTable::value_type::first);
        if (it == commands.end()) {
            err << "markora: unknown batch command '" << args[i] << "'\n";
            return 2;
        }
        std::string argument;
        if (it->second.argument != Argument::None) {
            if (i + 1 >= args.size()) {
                err << "markora: " << args[i] << " needs an argument\n";
                return 2;
            }
            // Moves i on to the argument, which is why the messages below name the command as
            // args[i - 1]. The next word is taken whatever it looks like: after --open1, the word
            // --lock is a file name.
            argument = args[++i];
            // Parsed for whatever kind of argument follows, but looked at only for Number and
            // Threshold; a file name simply gives no number.
            const std::optional<int> number = ParseInt(argument);
            if (it->second.argument == Argument::Number && !number) {
                err << "markora: " << args[i - 1] << " needs a frame position, not '" << argument << "'\n";
                return 2;
            }
            if (it->second.argument == Argument::Threshold && (!number || *number < 1 || *number > 255)) {
                err << "markora: " << args[i - 1] << " needs a red excess from 1 to 255, not '" << argument << "'\n";
                return 2;
            }
            if (PixelRect area; it->second.argument == Argument::Area && !ParsePixelRect(argument, area)) {
                err << "markora: " << args[i - 1] << " needs an area X,Y,WIDTH,HEIGHT in pixels, not '" << argument << "'\n";
                return 2;
            }
        }
        // The text is stored as given, and the handlers parse it again when they run.
        plan.emplace_back(&it->second, argument);
    }
    for (const auto& [command, argument] : plan) {
        try {
            const bool ok = command->run(pair, argument);
            // A command can return true and still have told the prompt of a failure, so both are
            // asked. Nothing is undone: files written and settings made by earlier commands stay.
            if (prompt.TakeFailure() || !ok)
                return 1;
        } catch (const std::exception& e) {
            // Failures that are thrown, such as the one from NeedBothStreams, end the batch like a
            // false return, with their text on err.
            err << "markora: " << e.what() << '\n';
            return 1;
        }
    }
    return 0;
}

} // namespace markora
