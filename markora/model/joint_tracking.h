#pragma once

#include "markora/model/marker.h"
#include "markora/model/red_blob_finder.h"

#include <cstddef>
#include <vector>

namespace markora {

/// What a joint tracking run started from.
struct TrackOutcome {
    enum class Seed {
        Labelled,       ///< the first frame's own joint labels
        AutoLabelled,  ///< a frame's leg labelled as a side view
        NoMarkers,     ///< nothing tracked: no markers from the first frame on
        NoLeg,         ///< nothing tracked: no joint labels and no frame with a leg to label
    };
    Seed seed = Seed::NoMarkers;
    std::size_t seedFrame = 0;  ///< the frame whose labels started the run
};

/// Joint tracking of one stream's marker lists from absolute frame `from` to the last list.
/// A first frame carrying joint labels seeds the run with them and keeps them. Otherwise the
/// frame where the leg is best seen is labelled as a side view (SideViewJoints): of the frames
/// from `from` on whose leg (FindLeg) the next frames show unchanged, the first that looks
/// about as leg-like as the best of them, else the first frame with a leg; the frames from
/// `from` up to it are tracked backwards from it and the rest forwards. Every tracked marker
/// gets its joint's label, every other marker NOT ASSIGNED; a joint without a marker that fits
/// the leg is a gap. Frames before `from` are not touched. Throws std::out_of_range when
/// `from` has no list; changes nothing when there is nothing to start from. With `picture`,
/// the frames' size, a joint expected outside it is a gap at once.
TrackOutcome TrackJoints(std::vector<CMarkerList>& lists, std::size_t from, const std::optional<PixelRect>& picture = {});

} // namespace markora
