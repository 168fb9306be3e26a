#pragma once

#include "markora/model/frame_image.h"

namespace markora {

class CVideoStream;

/// One slot of a stream's four-frame window: the decoded picture of absolute frame `frame`.
class CFramePanel {
public:
    explicit CFramePanel(CVideoStream& owner) : stream(owner) {}

    CFrameImage image;
    CVideoStream& stream;
    int frame = 0;    ///< absolute frame number shown
    int staticId = 0; ///< control showing the picture
    int groupId = 0;  ///< group box captioned "F: %d" with the relative frame

    /// `frame` − `stream.start()`.
    int RelativeFrame() const;

    /// Segments `image` into the stream's marker list of `frame`; throws std::out_of_range when
    /// the stream has no list for it.
    void SegmentFrame();
};

} // namespace markora
