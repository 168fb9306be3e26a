/*
 * Relates a panel's absolute frame number to its stream's start and marker lists.
 */
#include "markora/model/frame_panel.h"

#include "markora/model/video_stream.h"

namespace markora {

int CFramePanel::RelativeFrame() const
{
    return frame - stream.start();
}

void CFramePanel::SegmentFrame()
{
    image.Segment(stream.markerLists().at(static_cast<std::size_t>(frame)));
}

} // namespace markora
