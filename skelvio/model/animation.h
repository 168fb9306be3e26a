#pragma once

#include "skelvio/model/bone.h"
#include "skelvio/model/bone_id.h"
#include "skelvio/model/playback_host.h"

#include "labfiles/joint_markers.h"

#include "common/point3.h"
#include "common/status.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace skelvio {

/// What building an animation from a data file came to: the status, and for a lab file how
/// its markers and axes were read, or the marker names when no preset knew them.
struct DataFileLoad {
    common::Status status;
    std::string note;
    std::vector<std::string> markersToMap;
};

/// One rotation step: bone `id` about its axis `axis` by `step` degrees.
struct KeyEntry {
    std::int32_t id = 0;
    std::int32_t axis = 0;
    float step = 0.0F;
};

/// The steps played in one timer tick; may be empty.
using Keyframe = std::vector<KeyEntry>;

/// `loops` of an animation that plays until it is stopped.
inline constexpr std::int32_t kEndlessLoops = -1;

/// A keyframe animation: relative rotation steps played one keyframe per timer tick through
/// the bones' limited rotation, recorded from poses, kept in ".ska" files or built from a
/// joint-track file. The window plugs in through IPlaybackHost; without one (conversion on
/// the command line) playback control only changes the animation's own state.
class CAnimation {
public:
    explicit CAnimation(IPlaybackHost* host = nullptr);
    /// Stops the playback timer.
    ~CAnimation();
    CAnimation(const CAnimation&) = delete;
    CAnimation& operator=(const CAnimation&) = delete;
    /// Hands playback to `host` from now on (an animation read aside, then kept).
    void AttachHost(IPlaybackHost* host) { m_host = host; }

    void Play();
    /// Pauses, or resumes when paused.
    void Pause();
    void Stop();
    /// Plays keyframe `current` on the skeleton and moves on, looping or stopping at the end.
    void Tick(CBone& root);
    /// Records the changes of bones 1–17 since the last call; `first` only sets the base pose.
    void TakeKeyframe(CBone& root, bool first);

    /// Writes the ".ska" text through a temporary file, so a failure leaves the old file and
    /// the old name.
    common::Status Save(const std::filesystem::path& path);
    /// Reads a ".ska" file into this new animation. A file that cannot be opened or read, or
    /// that does not start with a frame rate of 1 or more, leaves the animation empty and says
    /// why. A damaged file gives Incomplete: its unreadable numbers count as 0 (the header's
    /// keep the new animation's values), its keyframes are those the file holds and
    /// frameCount counts them.
    common::Status Load(const std::filesystem::path& path);
    /// Builds the animation from a joint-track file, one keyframe per frame, from the rest
    /// pose. A file that cannot be opened, lacks its header or has a frame rate of 0 builds
    /// nothing; a damaged body builds the frames before the damage and gives Incomplete.
    common::Status LoadJointTracks(const std::filesystem::path& path) { return LoadJointTracks(path, {}).status; }
    /// The same, a lab file's joints found as `reading` says (labfiles::ToJointMarkers).
    DataFileLoad LoadJointTracks(const std::filesystem::path& path, const labfiles::JointReading& reading);
    /// The step of bone `id` at frame f, updating `previousAngles`: the change of the bone's
    /// measured joint angle since the last frame, wrapped into −180 … 180. A measurement
    /// without a direction (a zero-length vector) gives 0 and leaves the previous angle.
    double JointAngleStep(int id, int f);

    /// The timer period for `fps`: 1000 / fps ms; a rate of 0 counts as 1 keyframe a second.
    unsigned TimerPeriodMs() const;
    /// The window title's text after the program name, e.g.
    /// " - new animation : FPS 30, Frames 0/0, Loops 0/1".
    std::string TitleSuffix() const;

    std::vector<common::Point3<float>> points;  ///< the joint-track file's: slot j of frame f is element 10·f + j
    std::vector<Keyframe> keyframes;
    std::array<float, kLastAnimatedBone + 1> previousAngles{};
    /// Passes to play; kEndlessLoops plays until stopped.
    std::int32_t loops = 1;
    std::uint32_t loopCounter = 0;
    std::int32_t current = 0;
    std::int32_t loopStart = 0;
    std::uint32_t fps = 30;
    std::uint32_t frameCount = 0;
    std::string name = "new animation";
    bool paused = false;

private:
    IPlaybackHost* m_host;
};

} // namespace skelvio
