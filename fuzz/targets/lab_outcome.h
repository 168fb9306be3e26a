#pragma once

#include "labfiles/lab_data.h"

#include <cstdlib>

namespace gait::fuzz {

/// What every lab-file reader promises, all or nothing: a refusal says why, a file read holds
/// every sample it announced (aborts otherwise). The data read (in `outcome`); nullptr after a
/// refusal.
inline const labfiles::LabData* CheckedLabData(const common::Outcome<labfiles::LabData>& outcome)
{
    if (outcome.value.has_value() == !outcome.status.message.empty())
        std::abort();
    if (outcome.value && outcome.value->samples.size() != outcome.value->frameCount * outcome.value->markers.size())
        std::abort();
    return outcome.value ? &*outcome.value : nullptr;
}
const labfiles::LabData* CheckedLabData(common::Outcome<labfiles::LabData>&&) = delete;

} // namespace gait::fuzz
