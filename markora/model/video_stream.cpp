/*
 * Keeps a window of consecutive pictures over one recording and moves it by swapping images
 * between neighbouring panels, so a step decodes one frame and a jump decodes one for each panel.
 * m_current is the absolute frame of the first panel, while m_start and m_length bound the range
 * that relative positions count in. Attach has to come before navigation, which refuses without a
 * source.
 */
#include "markora/model/video_stream.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace markora {

namespace {
constexpr double kChangeThreshold = 0.5;
constexpr float kBinWeight = 0.003921569f; // 1 / 255 in single precision
} // namespace

CVideoStream::CVideoStream(int panelCount)
{
    // Next and Prev index the first and last panel without a test, which relies on at least one
    // existing.
    if (panelCount < 1)
        throw std::invalid_argument("a stream needs at least one panel");
    m_panels.reserve(static_cast<std::size_t>(panelCount));
    for (int i = 0; i < panelCount; ++i)
        m_panels.emplace_back(*this);
}

CFramePanel& CVideoStream::panel(int i)
{
    return m_panels.at(static_cast<std::size_t>(i));
}

const CFramePanel& CVideoStream::panel(int i) const
{
    return m_panels.at(static_cast<std::size_t>(i));
}

void CVideoStream::SetControlIds(const StreamControlIds& ids)
{
    for (std::size_t i = 0; i < std::min(ids.panels.size(), m_panels.size()); ++i) {
        m_panels[i].staticId = ids.panels[i];
        m_panels[i].groupId = ids.panelFrames[i];
    }
    m_firstPanelId = ids.panels[0];
    m_captionId = ids.caption;
    m_trackbarId = ids.trackbar;
    m_playButtonId = ids.play;
}

std::span<const CMarkerList> CVideoStream::FrameLists() const
{
    // Negative values become 0 before the cast, where they would turn into huge sizes. With 101
    // lists, start 90 and length 50, first is 90 and count is cut to 11.
    const std::size_t first = std::min(static_cast<std::size_t>(std::max(m_start, 0)), m_markerLists.size());
    const std::size_t count = std::min(static_cast<std::size_t>(std::max(m_length, 0)), m_markerLists.size() - first);
    return std::span<const CMarkerList>(m_markerLists).subspan(first, count);
}

void CVideoStream::Attach(std::unique_ptr<CFrameSource> source)
{
    if (!source)
        throw std::invalid_argument("CVideoStream::Attach needs a frame source");
    const int count = std::max(0, source->GetFrameCount());
    // Built before any member changes, so a failed allocation leaves the previous recording in
    // place.
    std::vector<CMarkerList> lists(static_cast<std::size_t>(count) + 1);
    m_source = std::move(source);
    m_start = 0;
    m_length = count;
    m_markerLists = std::move(lists);
    m_labelledByTrack = false;
    m_calibration.reset();
    // The previous recording's pictures are not this one's: a frame of the new file that does
    // not decode shows an empty panel.
    for (CFramePanel& panel : m_panels)
        panel.image = CFrameImage();
}

void CVideoStream::DecodeInto(CFramePanel& p, int frame)
{
    // The number is set even when the decode fails, so it can then differ from the frame shown.
    p.frame = frame;
    m_source->DecodeFrame(frame, p.image); // a failed decode keeps the previous picture
}

int CVideoStream::Next()
{
    // With 100 frames this steps from 96 to 97 and refuses there, whereas GoTo takes at most 96.
    if (!HasVideo() || RelativePosition() >= m_length - 3)
        return 1;
    ++m_current;
    // Panel i takes panel i + 1's picture. Rotating the images moves no pixels; the last panel
    // then holds the stale first picture, which the decode replaces or, when the decode fails,
    // the copy of its own previous picture (now in the panel before it) does.
    const std::size_t last = m_panels.size() - 1;
    for (std::size_t i = 0; i < last; ++i) {
        std::swap(m_panels[i].image, m_panels[i + 1].image);
        m_panels[i].frame = m_current + static_cast<int>(i);
    }
    CFramePanel& tail = m_panels[last];
    tail.frame = m_current + static_cast<int>(last);
    if (m_source->DecodeFrame(tail.frame, tail.image) != S_OK && last > 0)
        tail.image.CopyFrom(m_panels[last - 1].image);
    return 0;
}

int CVideoStream::Prev()
{
    if (!HasVideo() || m_current == m_start)
        return 1;
    --m_current;
    // Runs from the back so that the stale last picture travels to the front: A B C D becomes D A
    // B C, and only D is decoded over.
    for (std::size_t i = m_panels.size() - 1; i > 0; --i) {
        std::swap(m_panels[i].image, m_panels[i - 1].image);
        m_panels[i].frame = m_current + static_cast<int>(i);
    }
    CFramePanel& head = m_panels[0];
    head.frame = m_current;
    if (m_source->DecodeFrame(head.frame, head.image) != S_OK && m_panels.size() > 1)
        head.image.CopyFrom(m_panels[1].image);
    return 0;
}

int CVideoStream::GoTo(int position)
{
    if (!HasVideo() || position >= m_length - 3 || position < 0)
        return 1;
    m_current = m_start + position;
    for (std::size_t i = 0; i < m_panels.size(); ++i)
        DecodeInto(m_panels[i], m_current + static_cast<int>(i));
    return 0;
}

float CVideoStream::Similarity(int a, int b) const
{
    const ColourHistograms& ha = panel(a).image.histograms;
    const ColourHistograms& hb = panel(b).image.histograms;
    float sum = 0.0f;
    for (int v = 0; v < 255; ++v) {
        const std::uint64_t c = std::uint64_t{ha[0][v]} + ha[1][v] + ha[2][v];
        const std::uint64_t d = std::uint64_t{hb[0][v]} + hb[1][v] + hb[2][v];
        // Adding 1 to both counts avoids dividing by zero and lets a bin empty in both pictures
        // count as equal. Counts of 9 and 19 give 10 / 20 = 0.5.
        sum += static_cast<float>(std::min(c, d) + 1) / static_cast<float>(std::max(c, d) + 1);
    }
    return sum * kBinWeight;
}

void CVideoStream::LockTo(int n)
{
    m_start = m_current;
    m_length = n;
}

void CVideoStream::Unlock()
{
    if (!HasVideo())
        return;
    m_start = 0;
    m_length = m_source->GetFrameCount();
}

// Reads panels 1 and 2, so the stream needs at least three panels; panel() throws otherwise.
int CVideoStream::FindSyncPoint(int position)
{
    if (!HasVideo())
        return 1;
    GoTo(position);
    float s = 0.0f;
    do {
        s = Similarity(1, 2);
        Next();
    } while (s > kChangeThreshold && RelativePosition() < m_length - 3);
    // The step in the loop has already moved past the compared pair, so one more puts the changed
    // frame first. A change between frames 11 and 12 seen from 10 leads to 11, then 12. A change
    // found on the step that reaches L − 3 counts as not found.
    if (RelativePosition() < m_length - 3) {
        Next();
        return 0;
    }
    GoTo(position);
    return 1;
}

} // namespace markora
