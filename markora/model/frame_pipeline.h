#pragma once

#include "common/worker_threads.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace markora {

/// One frame range [first, end) that a decoder can start on: it begins at a keyframe.
struct FrameChunk {
    int first = 0;
    int end = 0;
    bool operator==(const FrameChunk&) const = default;
};

/// Splits frames 0 … frameCount − 1 into chunks that start at keyframes (ascending frame
/// numbers; frame 0 always starts one) and hold at least `minLength` frames where the
/// keyframes allow.
std::vector<FrameChunk> ChunksAtKeyframes(const std::vector<int>& keyframes, int frameCount, int minLength);

/// Decodes frames chunk by chunk on several threads, one decoder per worker, and hands each
/// decoded image to `process` on the worker that decoded it, while the picture is still in its
/// caches; the workers overlap each other. Memory grows with the workers (a decoder and one
/// image each), not with the frames.
/// Result f is what a single thread gets by decoding frames 0, 1, … f in turn into one image
/// and processing it after each step: a frame that fails to decode, or lies past the chunks,
/// repeats the result of the frame before it (an empty image's result before any success).
template <class Image, class Result>
class FramePipeline {
public:
    /// Decodes `frame` into the image; false when it could not (the image is then unspecified).
    using Decoder = std::function<bool(int frame, Image& image)>;
    struct Job {
        int results = 0;                 ///< results 0 … results − 1 are made
        std::vector<FrameChunk> chunks;  ///< ascending, disjoint, all below `results`
        std::function<Decoder()> openDecoder;  ///< called once per worker
        std::function<void(const Image&, Result&)> process;
        std::function<void(int frame)> progress;  ///< each frame in order, on the calling thread
        unsigned threads = 0;  ///< 0: one per usable core (common::UsableCores)
        unsigned decoders = 0; ///< most workers (each opens a decoder); 0: as many as threads
    };

    /// Runs the job; exceptions from a worker or from `progress` stop all workers and are
    /// rethrown here, after every worker has ended.
    static std::vector<Result> Run(const Job& job)
    {
        FramePipeline pipeline(job);
        return pipeline.RunAll();
    }

private:
    explicit FramePipeline(const Job& job) : m_job(job), m_results(static_cast<std::size_t>(std::max(job.results, 0))),
        m_state(m_results.size(), Pending) {}

    enum FrameState : unsigned char { Pending, Failed, Done };

    std::vector<Result> RunAll()
    {
        unsigned workers = m_job.threads ? m_job.threads : common::UsableCores();
        if (m_job.decoders)
            workers = std::min(workers, m_job.decoders);
        workers = static_cast<unsigned>(std::min<std::size_t>(workers, m_job.chunks.size()));
        // Worker 0 is the calling thread, which reports the progress.
        common::RunWorkers(workers + 1, [this](unsigned worker) { worker == 0 ? ReportProgress() : Work(); },
                           [this] { Stop(); });
        FillFailedFrames();
        return std::move(m_results);
    }

    void Stop()
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        m_changed.notify_all();
    }

    // The caller's thread: report frames in order as soon as all before them are settled.
    void ReportProgress()
    {
        std::size_t reported = 0;
        const std::size_t total = m_results.size();
        while (reported < total) {
            std::size_t settled;
            {
                std::unique_lock lock(m_mutex);
                m_changed.wait(lock, [&] { return m_stop || Settled(m_settledPrefix) > reported; });
                if (m_stop)
                    return;
                m_settledPrefix = Settled(m_settledPrefix);
                settled = m_settledPrefix;
            }
            for (; reported < settled; ++reported)
                if (m_job.progress)
                    m_job.progress(static_cast<int>(reported));
        }
    }

    // Frames past the chunks are settled at once; the others when processed or failed.
    std::size_t Settled(std::size_t from) const
    {
        while (from < m_state.size() && (m_state[from] != Pending || from >= ChunkedEnd()))
            ++from;
        return from;
    }

    std::size_t ChunkedEnd() const
    {
        return m_job.chunks.empty() ? 0 : static_cast<std::size_t>(m_job.chunks.back().end);
    }

    void Work()
    {
        Decoder decoder;
        Image image;
        for (;;) {
            FrameChunk chunk;
            {
                std::lock_guard lock(m_mutex);
                if (m_stop || m_nextChunk >= m_job.chunks.size())
                    return;
                chunk = m_job.chunks[m_nextChunk++];
            }
            if (!decoder)
                decoder = m_job.openDecoder();
            for (int f = chunk.first; f < chunk.end && !m_stop; ++f) {
                const bool decoded = decoder(f, image);
                if (decoded)
                    m_job.process(image, m_results[static_cast<std::size_t>(f)]);
                std::lock_guard lock(m_mutex);
                m_state[static_cast<std::size_t>(f)] = decoded ? Done : Failed;
                m_changed.notify_all();
            }
        }
    }

    void FillFailedFrames()
    {
        std::optional<std::size_t> last;
        for (std::size_t f = 0; f < m_results.size(); ++f) {
            if (m_state[f] == Done) {
                last = f;
            } else if (last) {
                m_results[f] = m_results[*last];
            } else {
                m_job.process(Image{}, m_results[f]);
            }
        }
    }

    const Job& m_job;
    std::vector<Result> m_results;
    std::vector<FrameState> m_state; // written under m_mutex
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::size_t m_nextChunk = 0;
    std::size_t m_settledPrefix = 0;
    std::atomic<bool> m_stop = false;
};

} // namespace markora
