#pragma once

#include "markora/model/marker.h"

#include <functional>

namespace markora {

class CFrameImage;
class CVideoStream;
struct DetectionSettings;

/// Called with each marker list number 0 … last in turn as its segmentation is settled.
using SegmentProgress = std::function<void(int position, int last)>;
/// Makes the markers of one picture (the seed rule is CFrameImage::Segment).
using FrameSegmenter = std::function<void(const CFrameImage& image, CMarkerList& list)>;

/// Segments every frame of the stream's file into its marker list (lists 0 … frame count,
/// locked or not), replacing their markers. The frame past the end, and any frame that fails to
/// decode, gets the markers of the frame before it. Decodes on all cores; the lists equal a
/// frame-by-frame run. `progress` runs on the calling thread and must not move the stream.
/// Without video nothing changes.
void SegmentAll(CVideoStream& stream, const SegmentProgress& progress = {});
/// SegmentAll with `segment` in place of the seed rule; called on several threads at once.
void SegmentAll(CVideoStream& stream, const SegmentProgress& progress, const FrameSegmenter& segment);
/// SegmentAll of stream n (1 or 2) with the marker rule of `detection`: the seed rule while it
/// is off; while on, the red-excess rule with its threshold set by hand or
/// AutomaticThreshold's and the stream's areas to ignore, and the blobs that keep their place
/// through the recording dropped (DropStillBlobs).
void SegmentAll(CVideoStream& stream, int n, const DetectionSettings& detection, const SegmentProgress& progress = {});

} // namespace markora
