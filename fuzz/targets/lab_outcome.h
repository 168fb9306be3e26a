#pragma once

#include "labfiles/lab_data.h"

#include <cstdlib>

namespace gait::fuzz {

/// What every lab-file reader promises, all or nothing: a refusal says why, a file read holds
/// every sample it announced (aborts otherwise). The data read (in `outcome`); nullptr after a
/// refusal.
inline const labfiles::LabData* CheckedLabData(const labfiles::LabOutcome& outcome)
{
    if (outcome.data.has_value() == !outcome.error.empty())
        std::abort();
    if (outcome.data && outcome.data->samples.size() != outcome.data->frameCount * outcome.data->markers.size())
        std::abort();
    return outcome.data ? &*outcome.data : nullptr;
}
const labfiles::LabData* CheckedLabData(labfiles::LabOutcome&&) = delete;

} // namespace gait::fuzz
