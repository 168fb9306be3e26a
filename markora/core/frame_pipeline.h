#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace markora {

/// One frame range [first, end) that a decoder can start on: it begins at a keyframe.
struct FrameChunk {
    int first = 0;
    int end = 0;
    bool operator==(const FrameChunk&) const = default;
};

/// Cores this process may run on (its CPU affinity, so `taskset` and container limits count);
/// at least 1.
unsigned UsableCores();

/// Splits frames 0 … frameCount − 1 into chunks that start at keyframes (ascending frame
/// numbers; frame 0 always starts one) and hold at least `minLength` frames where the
/// keyframes allow.
std::vector<FrameChunk> ChunksAtKeyframes(const std::vector<int>& keyframes, int frameCount, int minLength);

/// Decodes frames chunk by chunk on several threads, one decoder per worker, and hands each
/// decoded image to `process` on whichever worker is free, so decoding and processing overlap.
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
        std::function<Decoder()> openDecoder;  ///< called once per worker that decodes
        std::function<void(const Image&, Result&)> process;
        std::function<void(int frame)> progress;  ///< each frame in order, on the calling thread
        unsigned threads = 0;  ///< 0: one per usable core
        unsigned decoders = 0; ///< most workers that open a decoder; 0: every worker may
    };

    /// Runs the job; exceptions from a worker or from `progress` stop all workers and are
    /// rethrown here, after every worker has ended.
    static std::vector<Result> Run(const Job& job)
    {
        FramePipeline pipeline(job);
        return pipeline.RunAll();
    }

private:
    struct Slot {
        Image image;
        int frame = -1;
    };

    explicit FramePipeline(const Job& job) : m_job(job), m_results(static_cast<std::size_t>(std::max(job.results, 0))),
        m_state(m_results.size(), Pending) {}

    enum FrameState : unsigned char { Pending, Decoded, Failed, Done };

    std::vector<Result> RunAll()
    {
        unsigned threads = m_job.threads ? m_job.threads : UsableCores();
        threads = std::min<unsigned>(threads, std::max<std::size_t>(1, m_results.size()));
        m_maxDecoders = m_job.decoders ? std::min(m_job.decoders, threads) : threads;
        // Two images a worker keep a decoder busy while the other image is processed.
        for (unsigned i = 0; i < 2 * threads; ++i)
            m_free.push_back(std::make_unique<Slot>());

        std::vector<std::thread> workers;
        try {
            for (unsigned i = 0; i < threads; ++i)
                workers.emplace_back([this] { Work(); });
            ReportProgress();
        } catch (...) {
            Stop(std::current_exception());
        }
        for (std::thread& worker : workers)
            worker.join();
        if (m_error)
            std::rethrow_exception(m_error);
        FillFailedFrames();
        return std::move(m_results);
    }

    void Stop(std::exception_ptr error)
    {
        std::lock_guard lock(m_mutex);
        if (!m_error)
            m_error = error;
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
        while (from < m_state.size() && (m_state[from] == Done || m_state[from] == Failed || from >= ChunkedEnd()))
            ++from;
        return from;
    }

    std::size_t ChunkedEnd() const
    {
        return m_job.chunks.empty() ? 0 : static_cast<std::size_t>(m_job.chunks.back().end);
    }

    void Work()
    {
        try {
            Decoder decoder;
            std::unique_lock lock(m_mutex);
            for (;;) {
                if (m_stop)
                    return;
                if (!m_ready.empty()) {
                    ProcessOne(lock);
                    continue;
                }
                if (m_nextChunk < m_job.chunks.size() && (decoder || m_decoders < m_maxDecoders)) {
                    const FrameChunk chunk = m_job.chunks[m_nextChunk++];
                    if (!decoder) {
                        ++m_decoders;
                        lock.unlock();
                        decoder = m_job.openDecoder();
                        lock.lock();
                    }
                    DecodeChunk(chunk, decoder, lock);
                    continue;
                }
                if (m_decoding == 0)
                    return;
                m_changed.wait(lock);
            }
        } catch (...) {
            Stop(std::current_exception());
        }
    }

    void DecodeChunk(const FrameChunk& chunk, Decoder& decoder, std::unique_lock<std::mutex>& lock)
    {
        ++m_decoding;
        for (int f = chunk.first; f < chunk.end && !m_stop; ++f) {
            while (m_free.empty() && !m_stop) {
                if (!m_ready.empty())
                    ProcessOne(lock);
                else
                    m_changed.wait(lock);
            }
            if (m_stop)
                break;
            std::unique_ptr<Slot> slot = std::move(m_free.back());
            m_free.pop_back();
            lock.unlock();
            const bool decoded = decoder(f, slot->image);
            slot->frame = f;
            lock.lock();
            if (decoded) {
                m_state[static_cast<std::size_t>(f)] = Decoded;
                m_ready.push_back(std::move(slot));
            } else {
                m_state[static_cast<std::size_t>(f)] = Failed;
                m_free.push_back(std::move(slot));
            }
            m_changed.notify_all();
        }
        --m_decoding;
        m_changed.notify_all();
    }

    void ProcessOne(std::unique_lock<std::mutex>& lock)
    {
        std::unique_ptr<Slot> slot = std::move(m_ready.front());
        m_ready.pop_front();
        lock.unlock();
        m_job.process(slot->image, m_results[static_cast<std::size_t>(slot->frame)]);
        lock.lock();
        m_state[static_cast<std::size_t>(slot->frame)] = Done;
        m_free.push_back(std::move(slot));
        m_changed.notify_all();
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
    std::vector<FrameState> m_state;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::unique_ptr<Slot>> m_free;
    std::deque<std::unique_ptr<Slot>> m_ready;
    std::size_t m_nextChunk = 0;
    std::size_t m_settledPrefix = 0;
    int m_decoding = 0;
    unsigned m_decoders = 0;
    unsigned m_maxDecoders = 1;
    bool m_stop = false;
    std::exception_ptr m_error;
};

} // namespace markora
