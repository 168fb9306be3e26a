#pragma once

#include "skelvio/model/animation.h"
#include "skelvio/model/bone.h"
#include "skelvio/model/playback_host.h"

#include "common/status.h"

#include <filesystem>
#include <memory>
#include <string>

namespace skelvio {

/// The window's playback timer (id 1224), which calls Tick() while it runs.
class IPlaybackTimer {
public:
    virtual ~IPlaybackTimer() = default;
    /// Starts the timer with this period, replacing a running one.
    virtual void Start(unsigned periodMs) = 0;
    virtual void Stop() = 0;
};

/// Which animation commands are open, and what the pause item reads.
struct AnimationCommands {
    bool play = false;
    bool pause = false;
    bool stop = false;
    bool save = false;
    bool takeKeyframe = false;
    std::string pauseText = "Pa&use";
};

/// Skelvio's scene: the skeleton, the bone chosen for posing, the current animation and its
/// playback, and the state of the animation commands. The window, the command line and the
/// tests drive it; it draws nothing. Without a timer (the command line) playback still keeps
/// its state, and Playing() says whether ticks would arrive.
class CSkelvioDocument : private IPlaybackHost {
public:
    explicit CSkelvioDocument(std::unique_ptr<CBone> root = nullptr, IPlaybackTimer* timer = nullptr);
    ~CSkelvioDocument() override;
    CSkelvioDocument(const CSkelvioDocument&) = delete;
    CSkelvioDocument& operator=(const CSkelvioDocument&) = delete;

    CBone* Root() const { return m_root.get(); }
    /// The bone with this id, or null (for 0, an unknown id or no skeleton).
    CBone* Bone(int boneId) const;
    /// Puts another skeleton in place of the current one; nothing stays selected.
    void SetSkeleton(std::unique_ptr<CBone> root);
    /// Returns the bones 1–17 to their rest rotation.
    void ResetModel();

    /// The bone chosen at the last button press, or null.
    CBone* Selected() const { return m_selected; }
    /// Selects the bone with this id (0 or an unknown id: none).
    void Select(int boneId);
    /// The limited rotation of the selected bone about its axis k.
    void TurnSelected(float step, int k);
    /// Moves the whole model by (dx, dy) and bends hips, knees and ankles with dy, as a Ctrl
    /// drag on the pelvis does.
    void MoveModel(float dx, float dy);

    bool ShowAxes() const { return m_showAxes; }
    void ToggleShowAxes() { m_showAxes = !m_showAxes; }
    /// The scene has changed since it was last rendered.
    bool NeedsRender() const { return m_needsRender; }
    void RequestRender() { m_needsRender = true; }
    void Rendered() { m_needsRender = false; }

    /// The current animation, or null.
    CAnimation* Animation() const { return m_animation.get(); }
    const AnimationCommands& Commands() const { return m_commands; }
    /// The playback timer runs.
    bool Playing() const { return m_playing; }

    /// Create > Manually: the model back to rest and a new, empty animation recorded from it.
    void CreateManually();
    /// Create > Using Data File: the animation of a joint-track or lab file, read aside as Load
    /// does; a file that cannot be opened or whose header cannot be read leaves the current one.
    common::Status CreateFromData(const std::filesystem::path& path) { return CreateFromData(path, {}).status; }
    /// The same, a lab file's joints found as `reading` says.
    DataFileLoad CreateFromData(const std::filesystem::path& path, const labfiles::JointReading& reading);
    /// Load: an animation file read aside; one that gives no animation leaves the current one
    /// as it was, a damaged one (Incomplete) is kept as far as it goes.
    common::Status Load(const std::filesystem::path& path);
    /// Save: the current animation to a ".ska" file; without one nothing is written.
    common::Status Save(const std::filesystem::path& path);
    /// Take Keyframe: records the pose changes since the last keyframe.
    void TakeKeyframe();

    void Play();
    /// Pauses, or resumes when paused.
    void Pause();
    /// Stops playback and returns the model to its rest pose.
    void Stop();
    /// Plays one keyframe on the skeleton; false when there is no animation or skeleton.
    bool Tick();

    /// Releases the animation (its timer stops) and the skeleton, as the window does when it
    /// closes.
    void Close();

private:
    void StartTimer(unsigned periodMs) override;
    void StopTimer() override;
    void EnableItem(PlaybackItem item, bool enabled) override;
    void SetItemText(PlaybackItem item, const std::string& text) override;
    void RedrawMenuBar() override {}
    /// Destroys the current animation (its timer stops) and starts a new, empty one.
    CAnimation& NewAnimation();
    /// Puts an animation read aside in place of the current one, unless its reading gave none
    /// (a damaged file, Incomplete, is kept as far as it goes).
    common::Status Keep(std::unique_ptr<CAnimation> read, common::Status status);

    std::unique_ptr<CBone> m_root;
    IPlaybackTimer* m_timer;
    CBone* m_selected = nullptr;
    bool m_showAxes = false;
    bool m_needsRender = false;
    bool m_playing = false;
    AnimationCommands m_commands;
    // Last, so it goes first: destroying it stops the timer through the members above.
    std::unique_ptr<CAnimation> m_animation;
};

} // namespace skelvio
