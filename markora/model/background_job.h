#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace markora {

/// Runs one job at a time on its own thread, so work the caller is likely to ask for next
/// (decoding the following frame) overlaps with the caller's own work. The caller Wait()s
/// before touching anything the job uses.
class BackgroundJob {
public:
    BackgroundJob() = default;
    ~BackgroundJob();
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;

    /// Starts `job` once the previous one has finished; the thread is created on first use.
    void Start(std::function<void()> job);
    /// Returns when no job is running; a job the thread has not begun yet runs here instead.
    void Wait();
    /// Drops a job the thread has not begun yet; returns when none is running.
    void Cancel();

private:
    void Loop();
    // These three are called with m_mutex held.
    /// Takes the job waiting to be begun off the queue.
    std::function<void()> TakeJob();
    /// Runs a taken job with the lock released, then marks it finished.
    void RunUnlocked(const std::function<void()>& job, std::unique_lock<std::mutex>& lock);
    void Finished();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::function<void()> m_job;
    std::atomic<bool> m_pending{false}; ///< a job waits to be taken
    bool m_busy = false;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace markora
