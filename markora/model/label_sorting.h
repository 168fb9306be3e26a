#pragma once

namespace markora {

class CVideoStream;

/// Carries labels forward from frame `stream.current()` to the last marker list of the file:
/// each marker takes the label of the nearest marker of the frame before it (the first of
/// equally near ones). Without video nothing changes. Throws std::out_of_range when
/// `current()` has no marker list.
void SortLabels(CVideoStream& stream);

} // namespace markora
