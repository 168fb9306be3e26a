#include "markora/model/background_job.h"

#include <chrono>

namespace markora {

namespace {
constexpr auto kLookOut = std::chrono::milliseconds(2);
}

BackgroundJob::~BackgroundJob()
{
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_busy; });
        m_stop = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void BackgroundJob::Start(std::function<void()> job)
{
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_busy; });
        m_job = std::move(job);
        m_pending.store(true, std::memory_order_release);
        m_busy = true;
        if (!m_thread.joinable())
            m_thread = std::thread([this] { Loop(); });
    }
    m_changed.notify_all();
}

void BackgroundJob::Wait()
{
    std::unique_lock lock(m_mutex);
    if (m_job) {
        // Not picked up yet (a busy machine has not scheduled the thread): running it here
        // costs no more than not having started it.
        RunUnlocked(TakeJob(), lock);
        return;
    }
    m_changed.wait(lock, [this] { return !m_busy; });
}

void BackgroundJob::Cancel()
{
    std::unique_lock lock(m_mutex);
    if (m_job) {
        TakeJob();
        Finished();
        return;
    }
    m_changed.wait(lock, [this] { return !m_busy; });
}

std::function<void()> BackgroundJob::TakeJob()
{
    std::function<void()> job = std::move(m_job);
    m_job = nullptr;
    m_pending.store(false, std::memory_order_relaxed);
    return job;
}

void BackgroundJob::RunUnlocked(const std::function<void()>& job, std::unique_lock<std::mutex>& lock)
{
    lock.unlock();
    job();
    lock.lock();
    Finished();
}

void BackgroundJob::Finished()
{
    m_busy = false;
    m_changed.notify_all();
}

void BackgroundJob::Loop()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stop || m_job; });
        if (m_stop)
            return;
        RunUnlocked(TakeJob(), lock);
        // Jobs come in runs (one per frame of a sequential pass, a millisecond apart); waking a
        // sleeping thread takes longer than that on a busy machine, so look out a little first.
        lock.unlock();
        const auto until = std::chrono::steady_clock::now() + kLookOut;
        while (!m_pending.load(std::memory_order_acquire) && std::chrono::steady_clock::now() < until)
            std::this_thread::yield();
        lock.lock();
    }
}

} // namespace markora
