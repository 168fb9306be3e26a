#pragma once

#include <filesystem>

namespace common {
class Prompt;
}

namespace markora {

class CStreamPair;
class Launcher;

/// The question Start Analyser asks when both streams have video.
inline constexpr char kExportQuestion[] =
    "Export one file?\nFor one file (3D N/A) press YES. \nFor two files (2D) press NO";

/// File > Start Analyser: exports every stream with video to handOverFolder/data_an (the
/// folder is made when missing; an empty handOverFolder is the program folder) and starts
/// programFolder/analyser with the number of files it is to load. Files that cannot be
/// written are told; Analyser starts all the same unless markora1.skd, the file it reads
/// first, is one of them, and with two files only when this export wrote both (otherwise with
/// one, which is told). True when Analyser was started.
bool StartAnalyser(CStreamPair& pair, const std::filesystem::path& programFolder, common::Prompt& prompt,
                   Launcher& launcher, const std::filesystem::path& handOverFolder = {});

/// File > Start Skelvio 2: starts programFolder/skelvio without arguments; a failure is told.
bool StartSkelvio(const std::filesystem::path& programFolder, common::Prompt& prompt, Launcher& launcher);

/// The export base of the program folder: data_an/markora, to which the stream number and
/// ".skd" are added.
std::filesystem::path ExportBase(const std::filesystem::path& programFolder);

} // namespace markora
