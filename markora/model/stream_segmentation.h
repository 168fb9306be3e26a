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
/// SegmentAll with the marker rule of `detection`: the seed rule while it is off; the
/// red-excess rule while on, with its threshold set by hand or AutomaticThreshold's.
void SegmentAll(CVideoStream& stream, const DetectionSettings& detection, const SegmentProgress& progress = {});

} // namespace markora
