#pragma once

namespace skelvio {

/// Command ids of the main window's menu.
enum MenuCommand : int {
    kCmdPlay = 32775,
    kCmdPause = 32783,
    kCmdStop = 32780,
    kCmdLoad = 32772,
    kCmdSave = 32774,
    kCmdCreateManually = 32777,
    kCmdCreateFromData = 32776,
    kCmdResetCamera = 32781,
    kCmdResetModel = 32782,
    kCmdShowAxes = 134,
    kCmdTakeKeyframe = 32778,
    kCmdAbout = 32784,
    kCmdExit = 32771,
};

} // namespace skelvio
