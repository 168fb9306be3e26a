/*
 * Counts the cores open to the process and, separately, runs one callable on several threads with
 * the caller as worker 0. Exceptions from workers and from thread creation all go through `fail`,
 * which keeps the first.
 */
#include "common/worker_threads.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include <sched.h>

namespace common {

unsigned UsableCores()
{
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
    // hardware_concurrency() may return 0 when the number is unknown, hence the floor of 1.
    return std::max(1u, std::thread::hardware_concurrency());
}

void RunWorkers(unsigned count, const std::function<void(unsigned worker)>& work, const std::function<void()>& stop)
{
    std::mutex mutex;
    std::exception_ptr first;
    const auto fail = [&](std::exception_ptr error) {
        {
            std::lock_guard lock(mutex);
            if (first)
                return;
            first = error;
        }
        // Runs outside the lock and for the first error only, so `stop` is called at most once.
        if (stop)
            stop();
    };
    const auto run = [&](unsigned worker) {
        try {
            work(worker);
        } catch (...) {
            fail(std::current_exception());
        }
    };

    std::vector<std::thread> threads;
    bool started = true;
    try {
        threads.reserve(count > 1 ? count - 1 : 0);
        for (unsigned worker = 1; worker < count; ++worker)
            threads.emplace_back(run, worker);
    } catch (...) {
        // No thread for every worker: the ones running are stopped, none more is begun.
        fail(std::current_exception());
        started = false;
    }
    if (count > 0 && started)
        run(0);
    // Joining comes before any rethrow: the threads use this function's locals, and destroying a
    // joinable std::thread terminates the program.
    for (std::thread& thread : threads)
        thread.join();
    if (first)
        std::rethrow_exception(first);
}

} // namespace common
