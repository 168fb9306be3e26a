#pragma once

#include "markora/model/marker.h"

#include "common/status.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace markora {

/// The marker lists of one stream, frame by absolute number, as the label file sees them;
/// null for a stream without video.
using StreamLists = std::array<std::vector<CMarkerList>*, 2>;
using ConstStreamLists = std::array<const std::vector<CMarkerList>*, 2>;

/// The label sequence text (.sks) of the streams that have video, stream 1 first, CR LF line
/// ends. Each block holds every marker list of its stream's file.
std::string WriteSequence(const ConstStreamLists& streams);

/// One stream's block after its "SEQ n" line.
std::string WriteBlock(const std::vector<CMarkerList>& lists);

/// Reads a label sequence text into the streams' marker lists. A frame record replaces the whole
/// list of its frame, and only once the record has been read completely; frames the text does
/// not mention keep their lists. A block of a stream without video ends the reading, as the end
/// of the text does: what was read before stays, nothing is told. On an error the
/// reading stops, what was read before stays, and the outcome carries the message to show.
/// `fileName` goes into the outcome's detail.
common::Status ReadSequence(std::string_view text, const std::string& fileName, const StreamLists& streams);

} // namespace markora
