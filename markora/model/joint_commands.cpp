/*
 * Runs the segment, sort and track commands on a stream pair. Each hands its work to
 * ForEachAgreedStream, which asks about one stream at a time, does the work at once on a Yes and
 * redraws after both streams have had their turn. Stream 1 is therefore finished before the
 * question for stream 2 appears.
 */
#include "markora/model/joint_commands.h"

#include "markora/model/frame_image.h"
#include "markora/model/joint_tracking.h"
#include "markora/model/label_sorting.h"
#include "markora/model/messages.h"
#include "common/prompt.h"
#include "markora/model/stream_pair.h"
#include "markora/model/stream_segmentation.h"
#include "markora/model/video_stream.h"

#include <string>

namespace markora {
namespace {

// Runs `work(stream, n)` on every stream with video whose question is answered Yes, then
// redraws; tells which streams it ran on.
template <typename Work>
std::array<bool, 2> ForEachAgreedStream(CStreamPair& pair, common::Prompt& prompt, const char* verb, Work work)
{
    std::array<bool, 2> done{};
    for (int n = 1; n <= 2; ++n) {
        CVideoStream& stream = pair.Stream(n);
        if (stream.HasVideo() && prompt.Ask(kCaption, std::string(verb) + " stream no. " + std::to_string(n) + "?")) {
            work(stream, n);
            done[static_cast<std::size_t>(n - 1)] = true;
        }
    }
    // Runs even when no stream was agreed to.
    pair.RedrawStream(-1);
    return done;
}

} // namespace

std::array<bool, 2> SegmentCommand(CStreamPair& pair, common::Prompt& prompt, ProgressBar* progress)
{
    const DetectionSettings& detection = pair.Detection();
    return ForEachAgreedStream(pair, prompt, "Segment", [progress, &detection](CVideoStream& stream, int n) {
        if (!progress) {
            SegmentAll(stream, n, detection);
            return;
        }
        // The bar goes away however the segmentation ends.
        struct Shown {
            // `shown` exists before Begin is called, so End also follows when Begin or SegmentAll
            // throws.
            ProgressBar& bar;
            ~Shown() { bar.End(); }
        } shown{*progress};
        // The range ends at the last position, not the count: 250 marker lists give 0 to 249.
        progress->Begin(static_cast<int>(stream.markerLists().size()) - 1);
        SegmentAll(stream, n, detection, [progress](int position, int) { progress->Advance(position); });
    });
}

void SortCommand(CStreamPair& pair, common::Prompt& prompt)
{
    ForEachAgreedStream(pair, prompt, "Sort", [](CVideoStream& stream, int) { SortLabels(stream); });
}

void TrackCommand(CStreamPair& pair, common::Prompt& prompt)
{
    ForEachAgreedStream(pair, prompt, "Track", [&prompt](CVideoStream& stream, int n) {
        // The picture's size from the frame the first panel shows; none before one is shown.
        const CFrameImage& picture = stream.panel(0).image;
        std::optional<PixelRect> size;
        if (picture.Width() > 0 && picture.Height() > 0)
            size = PixelRect{0, 0, picture.Width(), picture.Height()};
        // Tracking starts at the current frame, which must not be negative, as the cast would turn
        // it into a huge index.
        const TrackOutcome outcome = TrackJoints(stream.markerLists(), static_cast<std::size_t>(stream.current()), size);
        // The flag makes WriteJointTracks export this stream by label and lets FrameGapText name
        // its missing joints. When tracking found nothing to start from, the flag keeps the value
        // it had.
        if (outcome.seed != TrackOutcome::Seed::NoMarkers && outcome.seed != TrackOutcome::Seed::NoLeg)
            stream.SetLabelledByTrack(true);
        const std::string name = "Stream " + std::to_string(n);
        // The two failures need different remedies from the user, so each has its own advice; a
        // successful start shows no message.
        if (outcome.seed == TrackOutcome::Seed::NoMarkers)
            prompt.Tell(common::Prompt::Icon::Warning, kCaption, kNothingToTrack, name + " has no markers from the current frame on: run Segmentation first");
        else if (outcome.seed == TrackOutcome::Seed::NoLeg)
            prompt.Tell(common::Prompt::Icon::Warning, kCaption, kNothingToTrack, name + ": no frame from the current one on shows the five markers of a "
                                                "leg; label the joints of the current frame by hand");
    });
}

} // namespace markora
