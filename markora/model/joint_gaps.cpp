/*
 * Finds the joints that no marker carries and words the result for the frame dialog and the status
 * line. FindJointSpan bounds the search to the stretch between the first and last labelled frames;
 * CountJointGaps and MissingJoints look only inside it, so unlabelled frames before and after are
 * not gaps.
 */
#include "markora/model/joint_gaps.h"

#include "markora/model/frame_panel.h"
#include "markora/model/joint_labels.h"
#include "markora/model/video_stream.h"

#include <algorithm>
#include <array>

namespace markora {
namespace {

std::vector<int> Missing(const CMarkerList& frame)
{
    // Two markers with one label set the same flag, and a frame without markers lacks all five
    // joints.
    std::array<bool, kJointCount> present{};
    for (const CMarker& m : frame)
        if (const int j = JointOfLabel(m.label); j >= 0)
            present[static_cast<std::size_t>(j)] = true;
    std::vector<int> missing;
    for (int j = 0; j < kJointCount; ++j)
        if (!present[static_cast<std::size_t>(j)])
            missing.push_back(j);
    return missing;
}

std::string Count(std::size_t n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

} // namespace

std::optional<JointSpan> FindJointSpan(std::span<const CMarkerList> lists)
{
    const auto first = std::find_if(lists.begin(), lists.end(), HasJointLabel);
    if (first == lists.end())
        return std::nullopt;
    const auto last = std::find_if(lists.rbegin(), lists.rend(), HasJointLabel);
    // The reverse search surely finds a frame, as the forward one did. With 10 lists and the last
    // label in list 7, rend() - last is 8, hence the - 1.
    return JointSpan{static_cast<std::size_t>(first - lists.begin()), static_cast<std::size_t>(lists.rend() - last) - 1};
}

JointGapCount CountJointGaps(std::span<const CMarkerList> lists)
{
    JointGapCount count;
    count.span = FindJointSpan(lists);
    if (!count.span)
        return count;
    // Both ends belong to the span. A frame inside it without any joint label adds five gaps.
    for (std::size_t f = count.span->first; f <= count.span->last; ++f) {
        const int missing = static_cast<int>(Missing(lists[f]).size());
        if (missing == 0)
            continue;
        // The count is compared before it rises, so only the first frame with a gap is recorded.
        if (count.framesWithGaps++ == 0)
            count.firstGapFrame = f;
        count.gaps += missing;
    }
    return count;
}

std::vector<int> MissingJoints(std::span<const CMarkerList> lists, std::size_t frame)
{
    const auto span = FindJointSpan(lists);
    if (!span || frame < span->first || frame > span->last)
        return {};
    return Missing(lists[frame]);
}

std::string MissingJointsText(const std::vector<int>& joints)
{
    std::string text;
    for (int j : joints)
        text += (text.empty() ? "Missing: " : ", ") + std::string(JointName(j));
    return text;
}

std::string FrameGapText(const CFramePanel& panel)
{
    // A negative frame must be stopped before the cast below; one past the end is turned away by
    // MissingJoints, as it lies after the span.
    if (!panel.stream.labelledByTrack() || panel.RelativeFrame() < 0)
        return {};
    return MissingJointsText(MissingJoints(panel.stream.FrameLists(), static_cast<std::size_t>(panel.RelativeFrame())));
}

std::string GapStatusText(int n, const JointGapCount& count)
{
    if (!count.span)
        return {};
    // Both ends count: frames 3 to 252 are 250 frames, and 2 with gaps leave 248 full.
    const std::size_t frames = count.span->last - count.span->first + 1;
    const std::size_t full = frames - static_cast<std::size_t>(count.framesWithGaps);
    std::string text = "Stream " + std::to_string(n) + ": " + Count(frames, "frame", "frames") + " tracked, the leg fully seen in "
        + Count(full, "frame", "frames") + ", ";
    if (count.gaps == 0)
        return text + "no joint gaps";
    return text + Count(static_cast<std::size_t>(count.gaps), "joint gap", "joint gaps") + " in "
        + Count(static_cast<std::size_t>(count.framesWithGaps), "frame", "frames") + ", the first at frame "
        + std::to_string(count.firstGapFrame);
}

} // namespace markora
