#pragma once

#include "markora/model/frame_panel.h"
#include "markora/model/frame_source.h"
#include "markora/model/marker.h"
#include "markora/model/stream_control_ids.h"

#include "labfiles/calibration.h"

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace markora {

/// One recording: its frame source, a window of consecutive frames (the panels) and one marker
/// list per absolute frame. Positions given to and returned by navigation are relative to
/// `start()`; panels, marker lists and decoding use absolute frame numbers.
/// Navigation returns 0 when it moved and 1 when it refused; without video it always refuses.
class CVideoStream {
public:
    explicit CVideoStream(int panelCount = 4);
    CVideoStream(const CVideoStream&) = delete;
    CVideoStream& operator=(const CVideoStream&) = delete;

    bool HasVideo() const { return m_source != nullptr; }
    CFrameSource* source() const { return m_source.get(); }
    int current() const { return m_current; }
    int start() const { return m_start; }
    /// L: the frames counted from `start()` the stream works with.
    int length() const { return m_length; }

    /// One list per absolute frame 0 … L (L + 1 lists); use at() for checked access.
    std::vector<CMarkerList>& markerLists() { return m_markerLists; }
    const std::vector<CMarkerList>& markerLists() const { return m_markerLists; }
    /// The lists of the frames the stream works with, absolute `start()` … `start()` + L − 1,
    /// indexed by relative frame as the trackbar counts; the list past the last frame is no frame.
    std::span<const CMarkerList> FrameLists() const;
    /// Whether the labels are Track's: set by Track, cleared by a new file and by whatever else
    /// labels the markers anew (segmentation, Sort, a label file). Hand corrections keep it.
    bool labelledByTrack() const { return m_labelledByTrack; }
    void SetLabelledByTrack(bool byTrack) { m_labelledByTrack = byTrack; }

    int panelCount() const { return static_cast<int>(m_panels.size()); }
    /// Panel i of the window; throws std::out_of_range outside 0 … panelCount() − 1.
    CFramePanel& panel(int i);
    const CFramePanel& panel(int i) const;

    int firstPanelId() const { return m_firstPanelId; }
    int playButtonId() const { return m_playButtonId; }
    int captionId() const { return m_captionId; }
    int trackbarId() const { return m_trackbarId; }
    /// Picture controls and group boxes of the panels, then caption, trackbar, play button.
    void SetControlIds(const StreamControlIds& ids);

    /// Takes `source` over (releasing the previous one): whole-file range, L + 1 empty marker
    /// lists, empty panel pictures. The window does not move; callers follow with GoTo(0). Throws
    /// on a null source.
    void Attach(std::unique_ptr<CFrameSource> source);

    int RelativePosition() const { return m_current - m_start; }
    /// True from relative position L − 3 on, where the last panel is one past the range.
    bool IsAtEnd() const { return RelativePosition() >= m_length - 3; }

    /// One frame on: decodes only the new last panel (it keeps its picture past the end).
    int Next();
    /// One frame back: decodes only the new first panel.
    int Prev();
    /// Window at relative `position` (0 … L − 4): decodes every panel.
    int GoTo(int position);

    /// The stream's scale for exports in metres; none until calibrated, and none again when a
    /// new file is attached.
    const std::optional<labfiles::Calibration>& calibration() const { return m_calibration; }
    void SetCalibration(std::optional<labfiles::Calibration> calibration) { m_calibration = std::move(calibration); }

    /// Histogram similarity of the pictures of panels a and b, in (0, 1]; throws on a bad index.
    float Similarity(int a, int b) const;

    /// Makes the current frame relative position 0 of a range of n frames.
    void LockTo(int n);
    /// Back to the whole file; the window stays on its absolute frames.
    void Unlock();

    /// Searches from relative `position` for the first frame after a sudden change of picture
    /// (similarity of panels 1 and 2 at most 0.5): 0 and the window on it, or 1 and the window
    /// back on `position` when the range ends first.
    int FindSyncPoint(int position);

private:
    void DecodeInto(CFramePanel& panel, int frame);

    std::unique_ptr<CFrameSource> m_source;
    int m_current = 0;
    int m_start = 0;
    int m_length = 0;
    std::vector<CMarkerList> m_markerLists;
    bool m_labelledByTrack = false;
    std::optional<labfiles::Calibration> m_calibration;
    std::vector<CFramePanel> m_panels;
    int m_firstPanelId = 0;
    int m_playButtonId = 0;
    int m_captionId = 0;
    int m_trackbarId = 0;
};

} // namespace markora
