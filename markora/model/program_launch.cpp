/*
 * Exports the stream pair's joint tracks and starts the companion programs from the program
 * folder. StartAnalyser settles how many files are wanted, exports them, checks which were really
 * written, and only then launches with that number as its argument. Both public starters end in
 * the local Start, which turns a failed launch into a warning and false.
 */
#include "markora/model/program_launch.h"

#include "markora/model/joint_track_export.h"
#include "markora/model/launcher.h"
#include "markora/model/messages.h"
#include "common/prompt.h"
#include "markora/model/stream_pair.h"

#include <algorithm>
#include <string>
#include <vector>

namespace markora {

namespace {

bool Start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
           common::Prompt& prompt, Launcher& launcher)
{
    if (launcher.Start(program, arguments))
        return true;
    prompt.Tell(common::Prompt::Icon::Warning, kCaption, kCannotStartProgram, program.string());
    return false;
}

} // namespace

std::filesystem::path ExportBase(const std::filesystem::path& programFolder)
{
    return programFolder / "data_an" / "markora";
}

bool StartAnalyser(CStreamPair& pair, const std::filesystem::path& programFolder, common::Prompt& prompt,
                   Launcher& launcher, const std::filesystem::path& handOverFolder)
{
    const int loaded = pair.LoadedStreamCount();
    if (loaded == 0) {
        prompt.Tell(common::Prompt::Icon::Warning, kCaption, kNoVideoLoaded, "");
        return false;
    }
    // With one stream loaded the question is skipped, because || stops at the first true operand.
    const bool oneFile = loaded == 1 || prompt.Ask(kCaption, kExportQuestion);
    const std::filesystem::path base = ExportBase(handOverFolder.empty() ? programFolder : handOverFolder);
    const std::vector<std::filesystem::path> written = pair.ExportJointTracks(base).written;
    // Paths are compared whole, so the export and JointTrackPath must be given the same base.
    const auto wrote = [&](int n) { return std::ranges::count(written, JointTrackPath(base, n)) > 0; };
    if (!wrote(1))
        return false;
    // Analyser reads every file it is told of as this export's: an older markora2.skd is not.
    const bool two = !oneFile && wrote(2);
    // For example, with two streams loaded, No answered and only file 1 written, oneFile and two
    // are both false: this notice appears and Analyser gets "1".
    if (!oneFile && !two)
        prompt.Tell(common::Prompt::Icon::Information, kCaption, kAnalyserWithOneFile,
                    JointTrackPath(base, 2).string() + " was not written: Analyser reads " + JointTrackPath(base, 1).string() + " only");
    return Start(programFolder / "analyser", {two ? "2" : "1"}, prompt, launcher);
}

bool StartSkelvio(const std::filesystem::path& programFolder, common::Prompt& prompt, Launcher& launcher)
{
    return Start(programFolder / "skelvio", {}, prompt, launcher);
}

} // namespace markora
