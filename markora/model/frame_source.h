#pragma once

#include "markora/model/result_codes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace markora {

class CFrameImage;

/// A numbered sequence of video frames; frames count from 0.
class CFrameSource {
public:
    virtual ~CFrameSource() = default;

    /// S_OK, or E_FAIL when the file cannot be opened or holds no video; `name` is set on success.
    virtual HRESULT Open(const std::string& path) = 0;
    /// Releases the file; always 0.
    virtual HRESULT Close() = 0;
    /// Fetches and decodes a frame without delivering pixels: 0, AVIERR_NOCOMPRESSOR or AVIERR_FILEREAD.
    virtual HRESULT ProbeFrame(int frame) = 0;
    /// ProbeFrame of the frame shown at `ms` milliseconds.
    virtual HRESULT ProbeFrameAtTime(int ms) = 0;
    /// ProbeFrame of first, first + step, … while ≤ last; the first failure, else 0.
    /// A step below 1 counts as 1, so no call loops forever.
    virtual HRESULT ProbeFrames(int first, int last, int step) = 0;
    /// ProbeFrames between the frames at times t0 and t1 (ms) with a step of stepMs, converted
    /// to frames; when t0 equals t1 the one frame at that time is probed.
    virtual HRESULT ProbeFramesByTime(int t0, int t1, int stepMs) = 0;
    /// ProbeFrames over every frame of the stream.
    virtual HRESULT ProbeAllFrames() = 0;

    /// The container's frame count; 0 when nothing is open.
    virtual int GetFrameCount() const = 0;
    /// The recording's frames per second (on average, when the rate varies); 0 when unknown.
    virtual double FramesPerSecond() const { return 0; }
    /// Whether the container gives frames times of their own that are not evenly spaced.
    virtual bool RateVaries() const { return false; }
    /// Seconds from frame 0 to `frame` as the container tells them; frame / FramesPerSecond()
    /// where it tells none.
    virtual double FrameSeconds(int frame) const;
    /// S_OK, AVIERR_NOCOMPRESSOR or AVIERR_FILEREAD; on failure `image` is left exactly as it was.
    virtual HRESULT DecodeFrame(int frame, CFrameImage& image) = 0;

    /// DecodeFrame for work that reads only the pixels: the histograms are left as they were.
    virtual HRESULT DecodePixels(int frame, CFrameImage& image) { return DecodeFrame(frame, image); }
    /// DecodePixels for work that looks only at pixels whose red exceeds their green (what every
    /// marker rule starts from): rows that cannot hold such a pixel may be left all zero instead
    /// of converted. `rows` comes in as the flags this image last came out with (or empty) and
    /// goes out with one flag per row, non-zero where the row holds the decoded pixels.
    virtual HRESULT DecodeCandidateRows(int frame, CFrameImage& image, std::vector<std::uint8_t>& rows);
    /// A second source on the same file with its own decoder, for decoding in parallel; null
    /// when this source cannot make one.
    virtual std::unique_ptr<CFrameSource> OpenAnother() const { return nullptr; }
    /// OpenAnother for one worker of a pass over many frames in ascending order, which may keep
    /// fewer pictures, read nothing ahead and decode on `threads` threads of its own.
    virtual std::unique_ptr<CFrameSource> OpenForPass(unsigned threads) const
    {
        (void)threads;
        return OpenAnother();
    }
    /// The streams the file holds as the decoder library names their codecs ("h264 video, aac
    /// audio"), also after a failed Open; empty when the file could not be read at all.
    virtual std::string StreamsFound() const { return {}; }
    /// Ascending frame numbers where decoding starts without earlier frames (keyframes);
    /// empty when unknown. Not const: a source may first have to finish work on its file.
    virtual std::vector<int> KeyframePositions() { return {}; }

    /// The path given to Open, cut before its last "." (the whole path when it has none).
    std::string name;

protected:
    static std::string NameFromPath(const std::string& path);
};

/// Makes a frame source, not yet opened, for each recording a stream pair opens.
using FrameSourceFactory = std::function<std::unique_ptr<CFrameSource>()>;

} // namespace markora
