/*
 * Holds the skeleton and the current animation together and passes commands between them. Playback
 * calls go to the animation, which answers through the private host interface; those answers
 * update the command state and the playing flag and reach the real timer if there is one. The
 * selected bone is a plain pointer into the skeleton's tree, so it is cleared whenever that tree
 * is replaced or released. Calls that lack the skeleton or animation they need do nothing or
 * report it in their result.
 */
#include "skelvio/model/skelvio_document.h"

#include "skelvio/model/bone_id.h"
#include "skelvio/model/skeleton.h"

#include <utility>

namespace skelvio {

namespace {

/// How far each leg bone turns about its first axis per unit the model moves up in a Ctrl drag.
struct Bend {
    BoneId id;
    float factor;
};
// A dy of 2 asks for 6 from the femurs, -10 from the lower legs and 10 from the feet.
constexpr Bend kBendsWithHeight[] = {{kLeftFemur, 3},     {kRightFemur, 3}, {kLeftLowerLeg, -5},
                                     {kRightLowerLeg, -5}, {kLeftFoot, 5},   {kRightFoot, 5}};

} // namespace

CSkelvioDocument::CSkelvioDocument(std::unique_ptr<CBone> root, IPlaybackTimer* timer)
    : m_root(std::move(root)), m_timer(timer)
{
}

CSkelvioDocument::~CSkelvioDocument() = default;

void CSkelvioDocument::SetSkeleton(std::unique_ptr<CBone> root)
{
    // Points into the tree that the next line destroys.
    m_selected = nullptr;
    m_root = std::move(root);
}

void CSkelvioDocument::ResetModel()
{
    // Qualified, because the plain name would find this member function again.
    if (m_root)
        skelvio::ResetModel(*m_root);
}

CBone* CSkelvioDocument::Bone(int boneId) const
{
    return m_root && boneId != kNoBone ? m_root->Find(boneId) : nullptr;
}

void CSkelvioDocument::Select(int boneId)
{
    m_selected = Bone(boneId);
}

void CSkelvioDocument::TurnSelected(float step, int k)
{
    if (!m_selected)
        return;
    m_selected->Rotate(step, k);
    m_needsRender = true;
}

void CSkelvioDocument::MoveModel(float dx, float dy)
{
    if (!m_root)
        return;
    m_root->Translate({dx, dy, 0.0F}, false);
    for (const Bend& bend : kBendsWithHeight)
        if (CBone* bone = Bone(bend.id))
            bone->Rotate(dy * bend.factor, kFirstAxis);
    m_needsRender = true;
}

CAnimation& CSkelvioDocument::NewAnimation()
{
    // Destroyed before the new one is made, so that its stopping of the timer cannot fall on its
    // successor.
    m_animation.reset();
    // The host base is private, so the conversion has to be made here; make_unique could not do
    // it.
    m_animation = std::make_unique<CAnimation>(static_cast<IPlaybackHost*>(this));
    return *m_animation;
}

void CSkelvioDocument::CreateManually()
{
    ResetModel();
    CAnimation& animation = NewAnimation();
    // Set after NewAnimation, so these values win over anything reported through the host during
    // the exchange.
    m_commands.play = true;
    m_commands.takeKeyframe = true;
    m_commands.save = true;
    if (m_root)
        animation.TakeKeyframe(*m_root, true);
}

DataFileLoad CSkelvioDocument::CreateFromData(const std::filesystem::path& path, const labfiles::JointReading& reading)
{
    auto built = std::make_unique<CAnimation>();
    DataFileLoad loaded = built->LoadJointTracks(path, reading);
    // The status passes through Keep, while the other results of the reading go back to the caller
    // unchanged.
    loaded.status = Keep(std::move(built), std::move(loaded.status));
    return loaded;
}

common::Status CSkelvioDocument::Load(const std::filesystem::path& path)
{
    auto loaded = std::make_unique<CAnimation>();
    common::Status status = loaded->Load(path);
    return Keep(std::move(loaded), std::move(status));
}

common::Status CSkelvioDocument::Keep(std::unique_ptr<CAnimation> read, common::Status status)
{
    // Read aside, without the timer, so a file that gives nothing leaves the current one.
    if (!status.ok() && status.code != common::StatusCode::Incomplete)
        return status;
    // Reached for Ok and Incomplete only. The animation was read without a host and gets one now
    // that it is to be played.
    read->AttachHost(this);
    // This destroys the previous animation, whose stopping of the timer arrives in StopTimer; the
    // commands are opened after that.
    m_animation = std::move(read);
    m_commands.play = true;
    m_commands.save = true;
    // Still Incomplete for a damaged file, so the caller can report it although the animation was
    // kept.
    return status;
}

common::Status CSkelvioDocument::Save(const std::filesystem::path& path)
{
    if (!m_animation)
        return common::Status(common::StatusCode::CannotWrite, "there is no animation to save");
    return m_animation->Save(path);
}

void CSkelvioDocument::TakeKeyframe()
{
    if (m_animation && m_root)
        m_animation->TakeKeyframe(*m_root, false);
}

void CSkelvioDocument::Play()
{
    if (m_animation)
        m_animation->Play();
}

void CSkelvioDocument::Pause()
{
    if (m_animation)
        m_animation->Pause();
}

void CSkelvioDocument::Stop()
{
    // Without an animation the pose is left alone too.
    if (!m_animation)
        return;
    m_animation->Stop();
    ResetModel();
}

bool CSkelvioDocument::Tick()
{
    if (!m_animation || !m_root)
        return false;
    // The render flag is not touched here; the result tells the caller whether a tick was passed
    // on.
    m_animation->Tick(*m_root);
    return true;
}

void CSkelvioDocument::Close()
{
    // The animation goes while the timer and the other members can still take its last calls, and
    // the selection is cleared before its bone is destroyed.
    m_animation.reset();
    m_selected = nullptr;
    m_root.reset();
    m_showAxes = false;
    m_needsRender = false;
}

void CSkelvioDocument::StartTimer(unsigned periodMs)
{
    m_playing = true;
    if (m_timer)
        m_timer->Start(periodMs);
}

void CSkelvioDocument::StopTimer()
{
    m_playing = false;
    if (m_timer)
        m_timer->Stop();
}

void CSkelvioDocument::EnableItem(PlaybackItem item, bool enabled)
{
    switch (item) {
    case PlaybackItem::Play:
        m_commands.play = enabled;
        break;
    case PlaybackItem::Pause:
        m_commands.pause = enabled;
        break;
    case PlaybackItem::Stop:
        m_commands.stop = enabled;
        break;
    }
}

void CSkelvioDocument::SetItemText(PlaybackItem item, const std::string& text)
{
    // Texts for the other items are dropped, since only the pause item has a stored text.
    if (item == PlaybackItem::Pause)
        m_commands.pauseText = text;
}

} // namespace skelvio
