#pragma once
// Low-poly trees, trunk and crown in one vertex-coloured mesh each, so a
// whole forest of one kind is one instanced draw (two with the far meshes).
// Standing on the origin, growing up +Y, about 6 to 8 m tall at scale 1.

#include "engine/render/mesh.h"

#include <array>
#include <memory>

namespace content {

enum class TreeKind { Pine, Fir, Broadleaf };
inline constexpr int kTreeKinds = 3;

struct TreeMeshes {
    std::shared_ptr<const engine::Mesh> near;
    std::shared_ptr<const engine::Mesh> far;  // the same outline in a few faces
};

std::array<TreeMeshes, kTreeKinds> makeTreeMeshes();
// Trunk radius at scale 1, for colliders and obstacles.
float trunkRadius(TreeKind kind);

}  // namespace content
