/*
 * Plays and records keyframes of relative rotation steps, and keeps the host's menu items and
 * timer in line with the playback state. Play starts the timer, each Tick applies one keyframe to
 * the skeleton, and Stop ends the run. Because steps add to the pose the skeleton already has, the
 * result depends on the pose at the start. The methods share `current`: for Tick it is the
 * keyframe to play next, after TakeKeyframe the last one recorded.
 */
#include "skelvio/model/animation.h"

#include "skelvio/model/skeleton.h"

#include <cmath>

namespace skelvio {

namespace {

// Recorded keyframes turn an axis by no more than about this many degrees a tick.
constexpr int kLargestRecordedStep = 15;
constexpr unsigned kMillisecondsPerSecond = 1000;
// The texts of the pause item while playing and while paused.
constexpr const char* kPauseText = "Pa&use";
constexpr const char* kContinueText = "&Continue";

} // namespace

CAnimation::CAnimation(IPlaybackHost* host) : m_host(host) {}

CAnimation::~CAnimation()
{
    // The host is not owned, so it must outlive the animation or be detached first with
    // AttachHost(nullptr).
    if (m_host)
        m_host->StopTimer();
}

unsigned CAnimation::TimerPeriodMs() const
{
    // The division drops the remainder: 30 keyframes a second give 33 ms.
    return kMillisecondsPerSecond / (fps == 0 ? 1U : fps);
}

void CAnimation::Play()
{
    if (m_host) {
        m_host->EnableItem(PlaybackItem::Play, false);
        m_host->EnableItem(PlaybackItem::Stop, true);
        m_host->EnableItem(PlaybackItem::Pause, true);
    }
    // Resuming keeps `current` and loopCounter; a fresh start resets both, and the first Tick then
    // raises loopCounter to 1.
    if (paused) {
        paused = false;
        if (m_host)
            m_host->SetItemText(PlaybackItem::Pause, kPauseText);
    } else {
        current = 0;
        loopCounter = 0;
    }
    if (m_host) {
        m_host->RedrawMenuBar();
        m_host->StartTimer(TimerPeriodMs());
    }
}

void CAnimation::Pause()
{
    if (paused) {
        if (m_host)
            m_host->SetItemText(PlaybackItem::Pause, kPauseText);
        Play();
        return;
    }
    paused = true;
    if (m_host) {
        m_host->StopTimer();
        m_host->SetItemText(PlaybackItem::Pause, kContinueText);
        m_host->EnableItem(PlaybackItem::Play, true);
    }
}

void CAnimation::Stop()
{
    current = 0;
    loopCounter = 0;
    if (m_host) {
        m_host->StopTimer();
        m_host->EnableItem(PlaybackItem::Stop, false);
        m_host->EnableItem(PlaybackItem::Pause, false);
        m_host->EnableItem(PlaybackItem::Play, true);
        m_host->RedrawMenuBar();
    }
}

// With 3 keyframes, loops 2 and loopStart 1, successive ticks play keyframes 0, 1, 2, 1, 2, and
// the fifth tick also stops the playback.
void CAnimation::Tick(CBone& root)
{
    if (loopCounter == 0)
        loopCounter = 1;
    if (keyframes.empty()) {
        Stop();
        return;
    }
    const auto count = static_cast<std::int32_t>(keyframes.size());
    // Taking a keyframe sets `current` from frameCount, which need not match the list: past
    // the list the pass has nothing more to play.
    if (current >= 0 && current < count) {
        for (const KeyEntry& entry : keyframes[static_cast<std::size_t>(current)]) {
            if (CBone* bone = root.Find(entry.id))
                bone->Rotate(entry.step, entry.axis);
        }
        ++current;
        if (current != count)
            return;
    }
    // loopCounter is at least 1 here, so a `loops` of 0 still plays one pass, like 1.
    const bool lastPass = loops != kEndlessLoops && loopCounter >= static_cast<std::uint32_t>(loops);
    // A further pass that would begin past the last keyframe has nothing to play.
    if (lastPass || loopStart < 0 || loopStart >= count) {
        Stop();
        return;
    }
    current = loopStart;
    ++loopCounter;
}

void CAnimation::TakeKeyframe(CBone& root, bool first)
{
    int maxStep = 0;
    if (first)
        frameCount = 0;
    Keyframe entries;
    for (int id = kFirstAnimatedBone; id <= kLastAnimatedBone; ++id) {
        CBone* bone = root.Find(id);
        if (!bone)
            continue;
        // On the first call this snapshot equals the one taken below, so no change is found and no
        // keyframe is added.
        if (first)
            bone->TakeSnapshot();
        // This must be a copy: the next TakeSnapshot replaces the bone's stored angles.
        const std::vector<float> before = bone->snapshot();
        bone->TakeSnapshot();
        const std::vector<float>& now = bone->snapshot();
        for (std::size_t k = 0; k < now.size(); ++k) {
            if (now[k] == before[k])
                continue;
            const float step = now[k] - before[k];
            if (std::fabs(step) > static_cast<float>(maxStep))
                maxStep = static_cast<int>(std::fabs(step));
            entries.push_back({id, static_cast<std::int32_t>(k), step});
        }
    }
    if (maxStep > kLargestRecordedStep) {
        // A largest step of 40 degrees gives 40 / 15 = 2.67, rounded up to 3 keyframes of 13.3
        // degrees. Smaller steps are divided by the same 3, so all axes finish together.
        const int n = static_cast<int>(std::ceil(maxStep * (1.0 / kLargestRecordedStep)));
        for (KeyEntry& entry : entries)
            entry.step /= static_cast<float>(n);
        for (int i = 0; i < n; ++i) {
            keyframes.push_back(entries);
            ++frameCount;
        }
    } else if (!entries.empty()) {
        keyframes.push_back(entries);
        ++frameCount;
    }
    // The cast comes before the subtraction, so a frameCount of 0 gives -1. TitleSuffix shows
    // `current` + 1, which here equals frameCount.
    current = static_cast<std::int32_t>(frameCount) - 1;
}

std::string CAnimation::TitleSuffix() const
{
    const auto asInt = [](auto v) { return std::to_string(static_cast<std::int32_t>(v)); };
    const std::uint32_t shownFrame = frameCount != 0 ? static_cast<std::uint32_t>(current + 1) : 0U;
    std::string text = " - " + name + " : FPS " + asInt(fps) + ", Frames " + asInt(shownFrame) + "/" +
                       asInt(frameCount) + ", Loops ";
    if (loops == kEndlessLoops)
        return text + asInt(loopCounter + 1) + "/INF";
    return text + asInt(loopCounter) + "/" + asInt(loops);
}

} // namespace skelvio
