#pragma once

#include "avi_fixtures.h"
#include "markora/model/frame_image.h"
#include "markora/model/frame_source.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace markora::test {

/// One recording held in memory: its decoded pictures and the rate its file would tell.
struct MemoryRecording {
    std::vector<CFrameImage> frames;
    double framesPerSecond = 0;
};

/// Recordings by the path they are opened with.
using MemoryRecordings = std::map<std::string, MemoryRecording>;

/// Frames from memory in place of a decoded file, for the tests of what works on frames: every
/// frame decodes, exactly to the picture held. A path that holds no recording opens nothing,
/// as a file without video does.
class MemoryFrameSource : public CFrameSource {
public:
    explicit MemoryFrameSource(std::shared_ptr<const MemoryRecordings> recordings);

    HRESULT Open(const std::string& path) override;
    HRESULT Close() override;
    HRESULT ProbeFrame(int frame) override;
    HRESULT ProbeFrameAtTime(int ms) override;
    HRESULT ProbeFrames(int first, int last, int step) override;
    HRESULT ProbeFramesByTime(int t0, int t1, int stepMs) override;
    HRESULT ProbeAllFrames() override;

    int GetFrameCount() const override;
    double FramesPerSecond() const override;
    HRESULT DecodeFrame(int frame, CFrameImage& image) override;
    std::unique_ptr<CFrameSource> OpenAnother() const override;

private:
    int FrameAt(int ms) const;

    std::shared_ptr<const MemoryRecordings> m_recordings;
    std::string m_path;
    const MemoryRecording* m_open = nullptr;
};

/// Sources on `recordings`, which may still grow after the factory is made.
FrameSourceFactory MemoryFrameSources(std::shared_ptr<const MemoryRecordings> recordings);

/// A source open on the `count` pictures made by `picture(f)`.
std::unique_ptr<CFrameSource> MemorySourceOf(int count, const std::function<Picture(int)>& picture);

/// `picture` as a decoder delivers it from a file that keeps it without loss: 4 bytes a pixel
/// (blue, green, red, 0), the header of a 24-bit bitmap and the histograms of its channels.
CFrameImage DecodedImage(const Picture& picture);

} // namespace markora::test
