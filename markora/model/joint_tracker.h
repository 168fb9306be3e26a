#pragma once

#include "markora/model/joint_labels.h"
#include "markora/model/marker.h"
#include "markora/model/red_blob_finder.h"
#include "markora/model/side_view_labelling.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace markora {

/// A joint's place in frame pixels.
struct JointPosition {
    double x = 0;
    double y = 0;
};

/// Where a joint was last seen before the seed frame, for a joint the seed frame lacks, and
/// where the joints labelled in that frame were.
struct EarlierSighting {
    JointPosition at;
    int framesAgo = 1;
    std::array<std::optional<JointPosition>, kJointCount> frameJoints;
};

/// Carries the five joints from frame to frame, in either direction of time: each joint's next
/// place is predicted at constant velocity, and the markers of the next frame are matched to
/// the predictions one to one at the least total distance, each joint within a gate that grows
/// with its speed. Markers nobody takes are junk; a joint without a marker in reach is a gap
/// and is looked for again where the joints still seen say it should be (as it lay from them
/// when last seen together), with a gate that grows with the gap. A marker taken must fit the
/// leg: its bones keep their lengths, the knee bends one way, and a joint found again after a
/// gap needs a bone to a joint seen now that confirms it; a joint whose marker does not fit
/// stays a gap (out of the picture or covered) rather than taking another blob.
class CJointTracker {
public:
    static constexpr std::size_t kTurnCount = 2;

    /// Starts on a seed frame: the joints it shows, and for the others where they were last
    /// seen, if known.
    void Start(const CMarkerList& seed, const JointMarkers& joints,
               const std::array<std::optional<EarlierSighting>, kJointCount>& earlier = {});

    /// Gives each joint of the start its velocity, `direction` (+1 or -1) times `motion` in
    /// pixels per frame; joints without one keep none.
    void SetMotion(const std::array<std::optional<JointPosition>, kJointCount>& motion, int direction);

    /// The frames' picture: a joint expected outside it is not looked for.
    void SetPicture(const PixelRect& picture) { m_picture = picture; }

    /// The markers of the next frame that the joints take; the tracker moves on to that frame.
    JointMarkers Step(const CMarkerList& frame);

private:
    struct Joint {
        bool known = false;    // seen at least once
        JointPosition at;      // last sighting
        JointPosition velocity;  // pixels per frame
        bool moving = false;   // velocity measured
        int missed = 0;        // frames since the last sighting
    };
    using Positions = std::array<std::optional<JointPosition>, kJointCount>;

    void Observe(int joint, JointPosition at);
    /// Keeps how the joints seen together in one frame lie from each other.
    void RememberOffsets(const Positions& seen);
    /// The markers the joints not `excluded` take, one to one.
    JointMarkers Assign(const CMarkerList& frame, const std::array<bool, kJointCount>& excluded) const;
    /// The joint whose marker fits the leg worst, or -1 when every one fits.
    int WorstMisfit(const Positions& now) const;
    /// Takes each turn's side from the first frame that shows it clearly.
    void LearnSides(const Positions& now);
    /// How far a bone of `length` may stretch or shrink between two frames.
    static double BoneTolerance(double length);
    /// How far turn t's middle joint lies from the line through its other two (signed by the
    /// side); none unless all three are there.
    static std::optional<double> Turn(const Positions& now, std::size_t t);
    /// How far `at` lies from where joint j was expected, in its gate's widths.
    double Surprise(int j, JointPosition at) const;
    double Gate(const Joint& joint) const;
    /// Where a joint is expected next at its own constant velocity.
    static JointPosition Predicted(const Joint& joint);
    /// Whether joint j, in a gap, is still looked for where its own motion leads: over a short
    /// gap, and a longer one while no joint it has a bone to is seen.
    bool Coasting(int j) const;
    /// The places joint j may turn up in the next frame.
    std::vector<JointPosition> Places(int j) const;
    /// For joint j in a gap: around each neighbour seen in the last frame, where it is expected
    /// now, the bone's length, on which joint j may turn up again wherever the leg has turned
    /// (on the side it lay on, within 60 degrees).
    struct Ring {
        JointPosition centre;
        double length = 0;
        JointPosition side;  // from the neighbour towards joint j when last seen together
    };
    std::vector<Ring> Rings(int j) const;
    /// Whether every place joint j may turn up in lies outside the picture.
    bool OutOfPicture(const std::vector<JointPosition>& places) const;

    std::array<Joint, kJointCount> m_joints;
    std::optional<PixelRect> m_picture;
    double m_scale = 0;  // the leg's length in pixels
    std::array<double, 5> m_boneLength{};  // 0 while unknown
    /// Per turn (the knee, the foot): +1 or -1, 0 until a frame shows it clearly.
    std::array<int, kTurnCount> m_side{};
    /// m_offset[j][k]: joint j less joint k when they were last seen together.
    std::array<Positions, kJointCount> m_offset;
};

} // namespace markora
