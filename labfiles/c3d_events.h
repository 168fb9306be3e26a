#pragma once

#include "labfiles/c3d_parameters.h"
#include "labfiles/foot_event.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace labfiles {

/// The EVENT group's words for a foot event, as labs' tools write and read them.
std::string_view C3dEventLabel(FootContact contact);   ///< "Foot Strike", "Foot Off"
std::string_view C3dEventContext(FootSide side);       ///< "Left", "Right"

/// Appends the foot events of the EVENT group to `events`: the entries labelled "Foot Strike" or
/// "Foot Off" in the context "Left" or "Right" (any case), others passed over; their times less
/// `firstFrameTime`, the time of the data's first frame. The damage, if any: an EVENT:USED
/// that its labels or times do not cover.
std::optional<std::string> ReadFootEvents(const C3dParameters& parameters, double firstFrameTime, std::vector<FootEvent>& events);

} // namespace labfiles
