#pragma once

#include "markora/model/frame_source.h"

#include <memory>

namespace markora {

/// The video stream of one AVI file (or of an MP4, MOV or MKV file, whose frames are its
/// pictures in the order shown, each at its own time, turned as the file says to show them),
/// decoded through FFmpeg with frame-exact random access:
/// DecodeFrame(f) gives the same picture whether frames are asked for in order or at random;
/// asking for the frame after the last one decoded reads on without seeking.
class CAviFrameSource : public CFrameSource {
public:
    CAviFrameSource();
    /// Opens `path`, ignoring the result: a failed open leaves a source without file and stream.
    explicit CAviFrameSource(const std::string& path);
    ~CAviFrameSource() override;
    CAviFrameSource(const CAviFrameSource&) = delete;
    CAviFrameSource& operator=(const CAviFrameSource&) = delete;

    HRESULT Open(const std::string& path) override;
    HRESULT Close() override;
    HRESULT ProbeFrame(int frame) override;
    HRESULT ProbeFrameAtTime(int ms) override;
    HRESULT ProbeFrames(int first, int last, int step) override;
    HRESULT ProbeFramesByTime(int t0, int t1, int stepMs) override;
    HRESULT ProbeAllFrames() override;

    int GetFrameCount() const override;
    double FramesPerSecond() const override;
    bool RateVaries() const override;
    double FrameSeconds(int frame) const override;
    HRESULT DecodeFrame(int frame, CFrameImage& image) override;
    HRESULT DecodePixels(int frame, CFrameImage& image) override;
    HRESULT DecodeCandidateRows(int frame, CFrameImage& image, std::vector<std::uint8_t>& rows) override;
    std::unique_ptr<CFrameSource> OpenAnother() const override;
    std::unique_ptr<CFrameSource> OpenForPass(unsigned threads) const override;
    std::vector<int> KeyframePositions() override;
    std::string StreamsFound() const override;

    // These first drop the frame being read ahead (or wait for it once begun): it moves the
    // demuxer they read.
    /// The opened file (demuxer); false until Open succeeds and after Close.
    bool HasFile();
    /// The selected video stream; false until Open succeeds and after Close.
    bool HasStream();
    /// Times the demuxer was repositioned since Open (diagnostics): reading the frame after the
    /// last one decoded never adds one.
    int SeekCount();
    /// Whether the frame after two neighbouring ones asked for is decoded ahead on a thread of
    /// its own while the caller works (on from Open; off to measure what it brings).
    void SetReadAhead(bool on);

private:
    /// `threads` 0: frame threads for HD pictures with inter frames, else one.
    HRESULT OpenDecoder(const std::string& path, bool pass, unsigned threads);

    struct Decoder;
    std::unique_ptr<Decoder> m_decoder;
    std::string m_streamsFound;
};

/// The factory of the programs' stream pairs: recordings are AVI files decoded through FFmpeg.
FrameSourceFactory AviFrameSources();

} // namespace markora
