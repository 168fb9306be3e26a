#pragma once

namespace markora {

// The title of every message box and question.
inline constexpr char kCaption[] = "Markora";

// The texts of Markora's messages, shown in the window and on the batch command line alike.
inline constexpr char kUnrecognizedFormat[] = "Unrecognized file format";
inline constexpr char kFileFormatError[] = "File format error";
inline constexpr char kLabelsOverflow[] = "Labels overflow - tail ignored";
inline constexpr char kNoVideoLoaded[] = "No video loaded!";
inline constexpr char kCannotOpenFile[] = "File cannot be opened";
inline constexpr char kCannotWriteFile[] = "File cannot be written";
inline constexpr char kCannotOpenVideo[] = "Video cannot be opened";
inline constexpr char kCannotStartProgram[] = "Program cannot be started";
inline constexpr char kAnalyserWithOneFile[] = "Analyser is started with one file";
inline constexpr char kNoMarkersToExport[] = "No markers to export: run Tools > Joints > Segmentation first";
inline constexpr char kJointWithoutMarker[] = "A joint has no marker in any frame";
inline constexpr char kRepairExplanation[] =
    "Each frame record holds five joints: a joint without a marker is interpolated between the "
    "frames around it, markers beyond the five are left out.";
inline constexpr char kNothingToTrack[] = "Joints cannot be tracked";

} // namespace markora
