#pragma once

#include "markora/model/avi_frame_source.h"
#include "markora/model/detection_settings.h"
#include "markora/model/memory_window.h"
#include "markora/model/scripted_prompt.h"
#include "markora/model/stream_pair.h"
#include "markora/model/stream_segmentation.h"
#include "markora/model/video_stream.h"
#include "tools/walkgen/walk_pair.h"

#include <filesystem>

namespace gait::bench {

/// Both recordings of a walk folder (walkgen::WriteWalkPair) in a Markora stream pair that
/// answers every question yes, each stream segmented by `detection`.
struct SegmentedWalk {
    explicit SegmentedWalk(const std::filesystem::path& folder, const markora::DetectionSettings& detection = {})
    {
        prompt.AnswerAllWith(true);
        for (int n = 1; n <= 2; ++n) {
            pair.OpenStream(n, walkgen::RecordingPath(folder, n));
            SegmentAll(pair.Stream(n), detection);
        }
    }

    markora::MemoryWindow window;
    markora::ScriptedPrompt prompt;
    markora::CStreamPair pair{window, prompt, markora::AviFrameSources()};
};

} // namespace gait::bench
