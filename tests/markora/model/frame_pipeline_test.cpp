/*
 * Runs the frame pipeline on plain integers, so that each result tells which frame it came from.
 * Chunks cut at keyframes go into a job with callbacks for decoding, processing and progress. The
 * results must match a sequential run for any mix of threads and decoders, and an exception from a
 * callback must come out of Run.
 */
#include "markora/model/frame_pipeline.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace markora {
namespace {

TEST(FramePipeline, ChunksStartAtKeyframesAndReachTheEnd)
{
    struct Case {
        std::vector<int> keyframes;
        int frames, minLength;
        std::vector<FrameChunk> expected;
    };
    // A keyframe starts a chunk only if the one before has reached the minimum length: with 300,
    // keyframe 250 is passed over and 500 is taken. The last chunk may be shorter. Frame 0 starts
    // a chunk even when it isn't listed, and repeated keyframes or those past the end are dropped.
    const Case cases[] = {
        {{0, 1, 2, 3, 4, 5, 6}, 7, 3, {{0, 3}, {3, 6}, {6, 7}}},
        {{0, 250, 500}, 600, 100, {{0, 250}, {250, 500}, {500, 600}}},
        {{0, 250, 500}, 600, 300, {{0, 500}, {500, 600}}},
        {{}, 5, 1, {{0, 5}}},
        {{3, 3, 9, 40}, 10, 1, {{0, 3}, {3, 9}, {9, 10}}},
        {{0}, 0, 1, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChunksAtKeyframes(c.keyframes, c.frames, c.minLength), c.expected);
}

// Images are frame numbers; processing squares them. Frames in `failing` do not decode.
struct Numbers {
    std::set<int> failing;
    std::vector<int> progress;
    // Atomic because worker threads may open decoders at the same time; the progress vector has no
    // lock, so progress calls must not overlap.
    std::atomic<unsigned> decodersOpened = 0;
    std::vector<int> Run(int results, std::vector<FrameChunk> chunks, unsigned threads, unsigned decoders)
    {
        FramePipeline<int, int>::Job job;
        job.results = results;
        job.chunks = std::move(chunks);
        job.threads = threads;
        job.decoders = decoders;
        job.openDecoder = [this] {
            ++decodersOpened;
            return [this](int frame, int& image) {
                // A failed decode leaves the image untouched.
                if (failing.count(frame))
                    return false;
                image = frame;
                return true;
            };
        };
        job.process = [](const int& image, int& result) { result = image * image + 1; };
        job.progress = [this](int frame) { progress.push_back(frame); };
        return FramePipeline<int, int>::Run(job);
    }
};

TEST(FramePipeline, ResultsEqualASequentialRunWithFailedFramesRepeatingTheLastGoodOne)
{
    // The second number limits the decoders; 0 leaves the thread count as the bound.
    const unsigned setups[][2] = {{1, 0}, {3, 0}, {8, 0}, {8, 2}, {4, 1}};
    for (const auto& [threads, decoders] : setups) {
        SCOPED_TRACE("threads " + std::to_string(threads) + " decoders " + std::to_string(decoders));
        Numbers numbers;
        numbers.failing = {0, 4, 5, 9};
        // Chunks are two frames long, so frames 4 and 5 fail as a whole chunk. Their result, 3 * 3
        // + 1 = 10, has to come from the chunk before, whichever thread handled it.
        const std::vector<int> results = numbers.Run(12, ChunksAtKeyframes({0, 2, 4, 6, 8}, 10, 2), threads, decoders);
        EXPECT_LE(numbers.decodersOpened, decoders ? decoders : threads);
        // Frame 0 fails before any success: the result of an empty image (0). 10 and 11 lie past
        // the last frame and repeat frame 8.
        EXPECT_EQ(results, (std::vector<int>{1, 2, 5, 10, 10, 10, 37, 50, 65, 65, 65, 65}));
        EXPECT_EQ(numbers.progress, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    }
}

TEST(FramePipeline, ErrorsStopTheRunAndReachTheCaller)
{
    FramePipeline<int, int>::Job job;
    job.results = 2000;
    job.chunks = ChunksAtKeyframes({}, 2000, 1);
    job.threads = 4;
    job.openDecoder = [] { return [](int frame, int& image) { image = frame; return true; }; };
    job.process = [](const int& image, int& result) {
        if (image == 700)
            throw std::runtime_error("frame 700");
        result = image;
    };
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's argument.
    EXPECT_THROW((FramePipeline<int, int>::Run(job)), std::runtime_error);

    // Processing no longer throws, so the exception expected next can only come from the progress
    // callback.
    job.process = [](const int& image, int& result) { result = image; };
    job.progress = [](int frame) {
        if (frame == 5)
            throw std::invalid_argument("stop");
    };
    EXPECT_THROW((FramePipeline<int, int>::Run(job)), std::invalid_argument);
}

} // namespace
} // namespace markora
