#pragma once

#include <vector>

namespace markora {

/// A marker one joint may take, with what taking it costs (its distance from where the joint
/// was expected).
struct MarkerChoice {
    int marker = 0;
    double cost = 0;
};

/// Two joints whose markers should stay `length` apart.
struct Bone {
    int first = 0;   ///< joint (row) indices
    int second = 0;
    double length = 0;
};

/// Where the markers lie, by marker index.
struct MarkerPlace {
    double x = 0;
    double y = 0;
};

/// The one-to-one choice of markers for joints (rows) at least total cost: each joint takes
/// one of its `choices` or none at `leaveCost`, no marker twice, and each bone whose two joints
/// both took a marker adds `boneWeight` × |distance of those markers − length|. Exact, by
/// depth-first search bounded by the best choice so far, starting from `start` (any one-to-one
/// choice, e.g. the optimum without bones). Returns the marker of each joint, -1 for none.
/// The search grows as the product of the choice counts: keep each joint's choices few.
std::vector<int> BoneConstrainedAssignment(const std::vector<std::vector<MarkerChoice>>& choices, double leaveCost,
                                           const std::vector<Bone>& bones, double boneWeight,
                                           const std::vector<MarkerPlace>& places, const std::vector<int>& start);

} // namespace markora
