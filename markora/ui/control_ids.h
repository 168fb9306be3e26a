#pragma once

namespace markora::ids {

// Controls of the main dialog beside the streams' (markora/model/stream_control_ids.h).
inline constexpr int kProgress = 1047;
// The joint tracking status line in the bottom group box.
inline constexpr int kStatusLine = 1048;

// Commands of the main menu.
inline constexpr int kCmdOpen1 = 32808;
inline constexpr int kCmdReset1 = 32809;
inline constexpr int kCmdOpen2 = 32810;
inline constexpr int kCmdReset2 = 32811;
inline constexpr int kCmdStartAnalyser = 32820;
inline constexpr int kCmdStartSkelvio = 32822;
inline constexpr int kCmdExit = 57665;
inline constexpr int kCmdVideo = 32783;
inline constexpr int kCmdHistogram = 32812;
inline constexpr int kCmdFindSamples = 32813;
inline constexpr int kCmdLock = 32814;
inline constexpr int kCmdUnlock = 32815;
inline constexpr int kCmdSegmentation = 32816;
inline constexpr int kCmdSort = 32817;
inline constexpr int kCmdTrack = 32840;
inline constexpr int kCmdExportLab = 32850;
inline constexpr int kCmdLoad = 32818;
inline constexpr int kCmdSave = 32819;
// Added beside the specified menu.
inline constexpr int kCmdExportByLabel = 32830;
inline constexpr int kCmdDetection = 32860;

// The item the main dialog adds to its system menu.
inline constexpr int kCmdAbout = 16;

} // namespace markora::ids
