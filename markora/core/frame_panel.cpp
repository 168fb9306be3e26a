/*
 * Counts a panel's frame from its stream's start: 120 − 100 = 20.
 */
#include "markora/core/frame_panel.h"

#include "markora/core/video_stream.h"

namespace markora {

int CFramePanel::RelativeFrame() const
{
    return frame - stream.start();
}

} // namespace markora
