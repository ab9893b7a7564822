#pragma once
// Low-poly trees, trunk and crown in one vertex-coloured mesh each, so a
// whole forest of one kind is one instanced draw (two with the far meshes).
// Standing on the origin, growing up +Y, about 6 to 8 m tall at scale 1.

#include "engine/math/color.h"
#include "engine/render/mesh.h"

#include <array>
#include <memory>

namespace content {

// Birches are pale-barked broadleaves; snowy firs carry snow on their
// tiers; bare trees have lost their leaves for the winter or the drought.
enum class TreeKind { Pine, Fir, Broadleaf, Birch, SnowyFir, Bare };
inline constexpr int kTreeKinds = 6;

struct TreeMeshes {
    std::shared_ptr<const engine::Mesh> near;
    std::shared_ptr<const engine::Mesh> far;  // the same outline in a few faces
};

// `broadleafCrown` and `birchCrown` colour those kinds' leaves (a setting's season).
std::array<TreeMeshes, kTreeKinds> makeTreeMeshes(engine::Color broadleafCrown = {0.34f, 0.5f, 0.2f, 1.0f},
                                                  engine::Color birchCrown = {0.5f, 0.64f, 0.26f, 1.0f});
// Trunk radius at scale 1, for colliders and obstacles.
float trunkRadius(TreeKind kind);

}  // namespace content
