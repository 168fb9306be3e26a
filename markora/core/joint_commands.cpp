#include "markora/core/joint_commands.h"

#include "markora/core/prompt.h"
#include "markora/core/stream_pair.h"
#include "markora/core/video_stream.h"

#include <string>

namespace markora {
namespace {

// Runs `work` on every stream with video whose question is answered Yes, then redraws; tells
// which streams it ran on.
template <typename Work>
std::array<bool, 2> ForEachAgreedStream(CStreamPair& pair, Prompt& prompt, const char* verb, Work work)
{
    std::array<bool, 2> done{};
    for (int n = 1; n <= 2; ++n) {
        CVideoStream& stream = pair.Stream(n);
        if (stream.HasVideo() && prompt.Ask(std::string(verb) + " stream no. " + std::to_string(n) + "?")) {
            work(stream);
            done[static_cast<std::size_t>(n - 1)] = true;
        }
    }
    pair.RedrawStream(-1);
    return done;
}

} // namespace

std::array<bool, 2> SegmentCommand(CStreamPair& pair, Prompt& prompt, ProgressBar* progress)
{
    return ForEachAgreedStream(pair, prompt, "Segment", [progress](CVideoStream& stream) {
        if (!progress) {
            stream.SegmentAll();
            return;
        }
        // The bar goes away however the segmentation ends.
        struct Shown {
            ProgressBar& bar;
            ~Shown() { bar.End(); }
        } shown{*progress};
        progress->Begin(static_cast<int>(stream.markerLists().size()) - 1);
        stream.SegmentAll([progress](int position, int) { progress->Advance(position); });
    });
}

void SortCommand(CStreamPair& pair, Prompt& prompt)
{
    ForEachAgreedStream(pair, prompt, "Sort", [](CVideoStream& stream) { stream.SortLabels(); });
}

} // namespace markora
