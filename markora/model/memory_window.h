#pragma once

#include "markora/model/pair_window.h"

#include <map>
#include <string>

namespace markora {

/// The main window's control texts kept in memory: what the batch command line runs the stream
/// pair on. It starts with the texts the window starts with; it shows nothing and plays
/// nothing, so trackbars, redraws and timers leave no trace.
class MemoryWindow : public PairWindow {
public:
    MemoryWindow();

    void SetControlText(int id, const std::string& text) override { m_texts[id] = text; }
    std::string ControlText(int id) const override;
    void SetTrackbarRange(int, int, int) override {}
    void SetTrackbarPosition(int, int) override {}
    void InvalidateControl(int) override {}
    void StartTimer(int, int) override {}
    void StopTimer(int) override {}

private:
    std::map<int, std::string> m_texts;
};

} // namespace markora
