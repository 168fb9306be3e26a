#pragma once

#include "common/batch_prompt.h"
#include "markora/model/avi_frame_source.h"
#include "markora/model/detection_settings.h"
#include "markora/model/memory_window.h"
#include "markora/model/stream_pair.h"
#include "markora/model/stream_segmentation.h"
#include "markora/model/video_stream.h"
#include "tools/walkgen/walk_pair.h"

#include <filesystem>
#include <iostream>

namespace gait::bench {

/// Both recordings of a walk folder (walkgen::WriteWalkPair) in a Markora stream pair that
/// answers every question Yes (each message and question a line on standard error), each
/// stream segmented by `detection`.
struct SegmentedWalk {
    explicit SegmentedWalk(const std::filesystem::path& folder, const markora::DetectionSettings& detection = {})
    {
        for (int n = 1; n <= 2; ++n) {
            pair.OpenStream(n, walkgen::RecordingPath(folder, n));
            SegmentAll(pair.Stream(n), n, detection);
        }
    }

    markora::MemoryWindow window;
    common::BatchPrompt prompt{std::cerr};
    markora::CStreamPair pair{window, prompt, markora::AviFrameSources()};
};

} // namespace gait::bench
