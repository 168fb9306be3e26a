#pragma once

#include "markora/model/avi_frame_source.h"
#include "markora/model/memory_window.h"
#include "markora/model/stream_pair.h"
#include "support/scripted_prompt.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace gait::test {

/// A suite over recordings written once for the whole suite, by `Suite::WriteRecordings(folder)`,
/// and opened in a stream pair through the AVI reader; the pair's every question is answered Yes.
template <class Suite>
class WalkPairTest : public ::testing::Test {
protected:
    WalkPairTest() : pair(window, prompt, markora::AviFrameSources()) { prompt.AnswerAllWith(true); }

    static void SetUpTestSuite()
    {
        s_folder = std::make_unique<TempDir>();
        Suite::WriteRecordings(s_folder->path());
    }
    static void TearDownTestSuite() { s_folder.reset(); }
    static const std::filesystem::path& Folder() { return s_folder->path(); }

    markora::MemoryWindow window;
    ScriptedPrompt prompt;
    markora::CStreamPair pair;

private:
    static inline std::unique_ptr<TempDir> s_folder;
};

} // namespace gait::test
