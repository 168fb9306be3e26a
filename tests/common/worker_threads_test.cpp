/*
 * Checks the core count and the function that runs a callback once per worker, with worker 0 on
 * the calling thread. Failing workers are tested with and without a stop callback. The counters
 * the workers share are atomic or guarded by a mutex, and they are compared only after RunWorkers
 * has returned or thrown.
 */
#include "common/worker_threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using common::RunWorkers;

TEST(UsableCores, AtLeastOneAndNoMoreThanTheMachineHas)
{
    const unsigned cores = common::UsableCores();
    EXPECT_GE(cores, 1u);
    // hardware_concurrency may return 0 when the number is not known, and then there is no upper
    // bound to compare with.
    if (std::thread::hardware_concurrency() > 0)
        EXPECT_LE(cores, std::thread::hardware_concurrency());
}

TEST(RunWorkers, EachWorkerRunsOnceWorkerZeroOnTheCallingThreadTheOthersOnTheirOwn)
{
    for (const unsigned count : {0u, 1u, 2u, 7u}) {
        SCOPED_TRACE(count);
        std::mutex mutex;
        std::vector<int> runs(count, 0);
        std::set<std::thread::id> threads;
        std::thread::id zero;
        RunWorkers(count, [&](unsigned worker) {
            std::lock_guard lock(mutex);
            ++runs.at(worker);
            threads.insert(std::this_thread::get_id());
            if (worker == 0)
                zero = std::this_thread::get_id();
        });
        EXPECT_EQ(runs, std::vector<int>(count, 1));
        // The set holds each thread once, so as many ids as workers means that no two workers
        // shared a thread.
        EXPECT_EQ(threads.size(), count);
        if (count > 0)
            EXPECT_EQ(zero, std::this_thread::get_id());
    }
}

// A worker that fails stops the others through `stop`; its exception reaches the caller only
// after every worker has ended, whichever worker threw.
TEST(RunWorkers, TheFirstExceptionStopsTheOthersAndIsRethrownAfterAllHaveEnded)
{
    // Worker 0 throws on the calling thread, worker 3 on a thread of its own; both ways must end
    // alike.
    for (const unsigned thrower : {0u, 3u}) {
        SCOPED_TRACE(thrower);
        std::atomic<bool> stopped = false;
        std::atomic<int> running = 0;
        int stops = 0;
        const auto work = [&](unsigned worker) {
            ++running;
            if (worker == thrower) {
                // The throw skips the decrement at the end of the callback, so this path counts
                // itself out first.
                --running;
                throw std::runtime_error("worker " + std::to_string(worker));
            }
            // These workers end only once the stop callback has set the flag; if it were not
            // called, the test would hang.
            while (!stopped)
                std::this_thread::yield();
            --running;
        };
        try {
            RunWorkers(5, work, [&] {
                ++stops;
                stopped = true;
            });
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), "worker " + std::to_string(thrower));
        }
        EXPECT_EQ(running, 0) << "every worker ended first";
        EXPECT_EQ(stops, 1);
    }
}

TEST(RunWorkers, WithoutStopTheOthersRunToTheirEnd)
{
    std::atomic<int> finished = 0;
    EXPECT_THROW(RunWorkers(4, [&](unsigned worker) {
        if (worker == 1)
            throw std::invalid_argument("bad");
        ++finished;
    }), std::invalid_argument);
    // Worker 1 throws before it counts, so three of the four are left.
    EXPECT_EQ(finished, 3);
}

} // namespace
