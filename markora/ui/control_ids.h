#pragma once

namespace markora::ids {

// Controls of the main dialog.
inline constexpr int kPanels1[4] = {1002, 1003, 1004, 1005};
inline constexpr int kPanels2[4] = {1006, 1007, 1008, 1009};
inline constexpr int kPanelFrames1[4] = {1036, 1037, 1038, 1039};
inline constexpr int kPanelFrames2[4] = {1040, 1041, 1042, 1023};
inline constexpr int kCaption1 = 1016;
inline constexpr int kCaption2 = 1017;
inline constexpr int kTrackbar1 = 1010;
inline constexpr int kTrackbar2 = 1011;
inline constexpr int kNext1 = 1012;
inline constexpr int kPrev1 = 1013;
inline constexpr int kNext2 = 1014;
inline constexpr int kPrev2 = 1015;
inline constexpr int kEdit1 = 1032;
inline constexpr int kGo1 = 1033;
inline constexpr int kEdit2 = 1034;
inline constexpr int kGo2 = 1035;
inline constexpr int kPlay1 = 1043;
inline constexpr int kPlay2 = 1044;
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
