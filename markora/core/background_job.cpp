/*
 * Runs jobs one at a time on a single thread, which the first Start creates and later ones reuse.
 * Start stores the job and sets m_busy; Loop clears it when the job returns, waking Wait, a
 * blocked Start or the destructor.
 */
#include "markora/core/background_job.h"

namespace markora {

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
        m_busy = true;
        if (!m_thread.joinable())
            m_thread = std::thread([this] { Loop(); });
    }
    m_changed.notify_all();
}

void BackgroundJob::Wait()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_busy; });
}

void BackgroundJob::Loop()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stop || m_job; });
        if (m_stop)
            return;
        std::function<void()> job = std::move(m_job);
        // A moved-from std::function has an unspecified value; without this reset the wait above
        // could see the same job again.
        m_job = nullptr;
        lock.unlock();
        job();
        lock.lock();
        m_busy = false;
        m_changed.notify_all();
    }
}

} // namespace markora
