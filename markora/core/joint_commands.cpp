/*
 * Runs segmentation or label sorting on a pair of streams, asking the user before each one. Both
 * commands pass their work to one shared loop, which puts no question for a stream without video
 * and handles stream 1 fully before asking about stream 2. Progress is shown only when the caller
 * supplies a bar.
 */
#include "markora/core/joint_commands.h"

#include "markora/core/prompt.h"
#include "markora/core/stream_pair.h"
#include "markora/core/video_stream.h"

#include <string>

namespace markora {
namespace {

// Runs `work` on every stream with video whose question is answered Yes, then redraws.
template <typename Work>
void ForEachAgreedStream(CStreamPair& pair, Prompt& prompt, const char* verb, Work work)
{
    for (int n = 1; n <= 2; ++n) {
        CVideoStream& stream = pair.Stream(n);
        if (stream.HasVideo() && prompt.Ask(std::string(verb) + " stream no. " + std::to_string(n) + "?"))
            work(stream);
    }
    // Reached even when both questions were declined.
    pair.RedrawStream(-1);
}

} // namespace

void SegmentCommand(CStreamPair& pair, Prompt& prompt, ProgressBar* progress)
{
    const DetectionSettings& detection = pair.Detection();
    ForEachAgreedStream(pair, prompt, "Segment", [progress, &detection](CVideoStream& stream) {
        if (!progress) {
            stream.SegmentAll(detection);
            return;
        }
        // The bar goes away however the segmentation ends.
        struct Shown {
            ProgressBar& bar;
            ~Shown() { bar.End(); }
        } shown{*progress};
        // The guard already exists here, so End also runs if Begin throws. With 100 marker lists
        // the bar begins with 99, the last index.
        progress->Begin(static_cast<int>(stream.markerLists().size()) - 1);
        stream.SegmentAll(detection, [progress](int position, int) { progress->Advance(position); });
    });
}

void SortCommand(CStreamPair& pair, Prompt& prompt)
{
    ForEachAgreedStream(pair, prompt, "Sort", [](CVideoStream& stream) { stream.SortLabels(); });
}

} // namespace markora
