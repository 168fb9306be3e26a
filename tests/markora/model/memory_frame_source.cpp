/*
 * Serves pictures from a shared, read-only map of recordings through the frame source interface.
 * Open looks up the path and keeps a pointer to the recording it finds. The probes by range and by
 * time end in ProbeFrame, which refuses a closed source and an index outside the recording;
 * decoding makes the same check before it copies a picture.
 */
#include "memory_frame_source.h"

#include "markora/model/frame_rate.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace markora::test {

MemoryFrameSource::MemoryFrameSource(std::shared_ptr<const MemoryRecordings> recordings)
    : m_recordings(std::move(recordings))
{
}

HRESULT MemoryFrameSource::Open(const std::string& path)
{
    // Closing first leaves the source closed, not on its former recording, when the path is
    // unknown.
    Close();
    const auto found = m_recordings->find(path);
    if (found == m_recordings->end())
        return E_FAIL;
    m_path = path;
    // A pointer into a std::map stays valid while other entries are inserted, and m_recordings
    // keeps the map alive.
    m_open = &found->second;
    name = NameFromPath(path);
    return S_OK;
}

HRESULT MemoryFrameSource::Close()
{
    m_open = nullptr;
    m_path.clear();
    return S_OK;
}

int MemoryFrameSource::GetFrameCount() const
{
    return m_open ? static_cast<int>(m_open->frames.size()) : 0;
}

double MemoryFrameSource::FramesPerSecond() const
{
    return m_open ? m_open->framesPerSecond : 0;
}

HRESULT MemoryFrameSource::DecodeFrame(int frame, CFrameImage& image)
{
    if (const HRESULT r = ProbeFrame(frame); r != S_OK)
        return r;
    image.CopyFrom(m_open->frames[static_cast<std::size_t>(frame)]);
    return S_OK;
}

HRESULT MemoryFrameSource::ProbeFrame(int frame)
{
    if (!m_open)
        return AVIERR_NOCOMPRESSOR;
    return frame >= 0 && frame < GetFrameCount() ? S_OK : AVIERR_FILEREAD;
}

int MemoryFrameSource::FrameAt(int ms) const
{
    // Rounding down keeps times before the start out of range: at 25 frames a second, -10 ms gives
    // -0.25 and so frame -1, where a cast alone would give 0.
    return static_cast<int>(std::floor(ms * FrameRateOrDefault(FramesPerSecond()) / 1000));
}

HRESULT MemoryFrameSource::ProbeFrameAtTime(int ms)
{
    return ProbeFrame(FrameAt(ms));
}

HRESULT MemoryFrameSource::ProbeFrames(int first, int last, int step)
{
    // The wider counter cannot overflow when last is near the int limit, and a step below 1 counts
    // as 1 so that the loop ends.
    for (long long f = first; f <= last; f += std::max(step, 1))
        if (const HRESULT r = ProbeFrame(static_cast<int>(f)); r != S_OK)
            return r;
    return S_OK;
}

HRESULT MemoryFrameSource::ProbeFramesByTime(int t0, int t1, int stepMs)
{
    const int first = FrameAt(t0), last = FrameAt(t1);
    if (t0 == t1)
        return ProbeFrame(first);
    // The step in ms becomes frames by the ratio of the two spans: 0 to 1000 ms at 25 frames a
    // second with stepMs 80 gives 80 * -25 / -1000 = 2. Equal times have returned above, as they
    // would divide by zero.
    return ProbeFrames(first, last, std::max(1, static_cast<int>(static_cast<long long>(stepMs) * (first - last) / (t0 - t1))));
}

HRESULT MemoryFrameSource::ProbeAllFrames()
{
    if (!m_open)
        return AVIERR_NOCOMPRESSOR;
    return ProbeFrames(0, GetFrameCount() - 1, 1);
}

std::unique_ptr<CFrameSource> MemoryFrameSource::OpenAnother() const
{
    if (!m_open)
        return nullptr;
    auto other = std::make_unique<MemoryFrameSource>(m_recordings);
    other->Open(m_path);
    return other;
}

FrameSourceFactory MemoryFrameSources(std::shared_ptr<const MemoryRecordings> recordings)
{
    return [recordings] { return std::make_unique<MemoryFrameSource>(recordings); };
}

std::unique_ptr<CFrameSource> MemorySourceOf(int count, const std::function<Picture(int)>& picture)
{
    constexpr const char* kPath = "memory.avi";
    MemoryRecording recording;
    for (int f = 0; f < count; ++f)
        recording.frames.push_back(DecodedImage(picture(f)));
    auto source = std::make_unique<MemoryFrameSource>(
        std::make_shared<const MemoryRecordings>(MemoryRecordings{{kPath, std::move(recording)}}));
    source->Open(kPath);
    return source;
}

CFrameImage DecodedImage(const Picture& picture)
{
    CFrameImage image;
    const int w = picture.width, h = picture.height;
    // The image size counts rows padded to 4 bytes: width 5 takes 15 bytes, padded to 16. The
    // pixels pushed below have 4 bytes each and no padding.
    image.header = {40, w, h, 1, 24, 0, static_cast<std::uint32_t>(((w * 3 + 3) & ~3) * h), 0, 0, 0, 0};
    image.pixels.reserve(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < picture.bgr.size(); i += 3) {
        for (int c = 0; c < 3; ++c) {
            image.pixels.push_back(picture.bgr[i + c]);
            ++image.histograms[static_cast<std::size_t>(c)][picture.bgr[i + c]];
        }
        image.pixels.push_back(0);
    }
    return image;
}

} // namespace markora::test
