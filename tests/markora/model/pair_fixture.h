#pragma once

#include "avi_fixtures.h"
#include "markora/model/avi_frame_source.h"
#include "support/scripted_prompt.h"
#include "markora/model/stream_control_ids.h"
#include "markora/model/stream_pair.h"
#include "markora/model/video_stream.h"
#include "memory_frame_source.h"
#include "recording_window.h"
#include "support/temp_dir.h"
#include "support/file_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace markora::test {

inline constexpr int kCaption[3] = {0, kStream1ControlIds.caption, kStream2ControlIds.caption};
inline constexpr int kTrackbar[3] = {0, kStream1ControlIds.trackbar, kStream2ControlIds.trackbar};
inline constexpr int kPlay[3] = {0, kStream1ControlIds.play, kStream2ControlIds.play};
inline constexpr int kFirstPanel[3] = {0, kStream1ControlIds.panels[0], kStream2ControlIds.panels[0]};

using gait::test::FileText;

/// Where the fixture's recordings are: held in memory, or written as AVI files that FFmpeg
/// decodes (for the tests of how the pair takes real files).
enum class Recordings { InMemory, AviFiles };

/// The stream pair on an in-memory window, its questions answered from a script, its
/// recordings made by the test: a scene whose light goes on between frames change − 1 and
/// change (never when change is −1).
class PairFixture : public ::testing::Test {
protected:
    explicit PairFixture(Recordings kind = Recordings::InMemory)
        : m_kind(kind), m_sources(kind == Recordings::InMemory ? MemoryFrameSources(m_recordings) : AviFrameSources())
    {
    }

    /// `count` pictures made by `picture(f)` as the recording at `path`, which the pair opens.
    void Keep(const std::filesystem::path& path, const aviwriter::Options& options, int count,
              const std::function<Picture(int)>& picture)
    {
        if (m_kind == Recordings::AviFiles) {
            test::WriteAvi(path, options, count, picture);
            return;
        }
        MemoryRecording recording{.framesPerSecond = static_cast<double>(options.framesPerSecond)};
        for (int f = 0; f < count; ++f)
            recording.frames.push_back(DecodedImage(picture(f)));
        (*m_recordings)[path.string()] = std::move(recording);
    }

    std::filesystem::path Recording(int frames, int change = -1)
    {
        const auto path = m_dir / ("rec" + std::to_string(frames) + "_" + std::to_string(change) + ".avi");
        if (!m_recordings->contains(path.string()) && !std::filesystem::exists(path))
            Keep(path, {.width = 128, .height = 8}, frames, [&](int f) {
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
    RecordingWindow m_window;
    gait::test::ScriptedPrompt m_prompt;
    std::shared_ptr<MemoryRecordings> m_recordings = std::make_shared<MemoryRecordings>();
    Recordings m_kind;
    FrameSourceFactory m_sources;
    CStreamPair m_pair{m_window, m_prompt, m_sources};
};

} // namespace markora::test
