#include "markora/model/frame_panel.h"

#include "markora/model/video_stream.h"

namespace markora {

int CFramePanel::RelativeFrame() const
{
    return frame - stream.start();
}

} // namespace markora
