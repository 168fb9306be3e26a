#pragma once

#include "avi_fixtures.h"
#include "markora/model/memory_window.h"
#include "support/scripted_prompt.h"
#include "markora/model/stream_control_ids.h"
#include "markora/model/stream_pair.h"
#include "markora/model/video_stream.h"
#include "support/temp_dir.h"
#include "support/file_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace markora::test {

inline constexpr int kCaption[3] = {0, kStream1ControlIds[8], kStream2ControlIds[8]};
inline constexpr int kTrackbar[3] = {0, kStream1ControlIds[9], kStream2ControlIds[9]};
inline constexpr int kPlay[3] = {0, kStream1ControlIds[10], kStream2ControlIds[10]};
inline constexpr int kFirstPanel[3] = {0, kStream1ControlIds[0], kStream2ControlIds[0]};

using gait::test::FileText;

/// The stream pair on an in-memory window, its questions answered from a script, its
/// recordings written by the test: a scene whose light goes on between frames change − 1 and
/// change (never when change is −1).
class PairFixture : public ::testing::Test {
protected:
    std::filesystem::path Recording(int frames, int change = -1)
    {
        const auto path = m_dir / ("rec" + std::to_string(frames) + "_" + std::to_string(change) + ".avi");
        if (!std::filesystem::exists(path))
            test::WriteAvi(path, {.width = 128, .height = 8}, frames, [&](int f) {
                // Every grey level of one half of the scale, the dark half before the change.
                test::Picture p(128, 8);
                const int light = change >= 0 && f >= change ? 128 : 0;
                for (int x = 0; x < 128; ++x) {
                    const auto v = static_cast<std::uint8_t>(light + x);
                    p.Fill(x, 0, x + 1, 8, v, v, v);
                }
                return p;
            });
        return path;
    }

    void Open(int n, int frames, int change = -1)
    {
        ASSERT_TRUE(m_pair.OpenStream(n, Recording(frames, change))) << "stream " << n;
    }

    int Position(int n) const { return m_pair.Stream(n).RelativePosition(); }

    gait::test::TempDir m_dir;
    MemoryWindow m_window;
    gait::test::ScriptedPrompt m_prompt;
    CStreamPair m_pair{m_window, m_prompt};
};

} // namespace markora::test
