#pragma once

#include "skelvio/model/bone.h"

#include <memory>

namespace skelvio::test {

/// A bone drawn as a cube of half size `half` about its pivot, with normals stored the way the
/// mesh reader stores them (negated), placed at `at` in its parent's frame.
std::unique_ptr<CBone> CubeBone(int id, float half, std::array<float, 3> at);

/// A small skeleton of cubes with the ids the view treats specially: pelvis 1 at the origin,
/// femurs 2 and 3 at x = ∓20, lower legs 4 and 5 and feet 6 and 7 below them. Every bone has
/// the axes x, y, z with limits −90 … 90.
std::unique_ptr<CBone> CubeSkeleton();

} // namespace skelvio::test
