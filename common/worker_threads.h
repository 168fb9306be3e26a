#pragma once

#include <functional>

namespace common {

/// Cores this process may run on (its CPU affinity, so `taskset` and container limits count);
/// at least 1.
unsigned UsableCores();

/// Runs work(0) on the calling thread and work(1) … work(count − 1) on threads of their own,
/// and returns when all of them have ended. The first exception any of them throws (or that
/// starting a thread throws) is rethrown here once all have ended; `stop`, when given, is
/// called as soon as it is thrown, from the thread that threw, so that the others can end
/// early. `stop` must not throw.
void RunWorkers(unsigned count, const std::function<void(unsigned worker)>& work,
                const std::function<void()>& stop = {});

} // namespace common
