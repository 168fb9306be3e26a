#pragma once

#include <string>
#include <vector>

namespace gait::bench {

/// What the operating system counted for one finished process.
struct ProcessRun {
    double wallSeconds = 0;
    double cpuSeconds = 0;   ///< user + system
    double peakMiB = 0;      ///< largest resident size
    int exitStatus = -1;     ///< -1 when it did not exit normally
};

/// Runs `argv` (searched on PATH) with its output thrown away and waits for it. Its peak
/// memory cannot be told below what this process holds when starting it (OwnResidentMiB).
/// Throws std::runtime_error when it cannot be started.
ProcessRun RunProcess(const std::vector<std::string>& argv);

/// This process's resident memory now.
double OwnResidentMiB();

/// Whether `program` is found on PATH.
bool OnPath(const std::string& program);

/// The median of `values` (not empty).
double Median(std::vector<double> values);

} // namespace gait::bench
