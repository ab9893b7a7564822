#pragma once
// Low-poly meshes of the ground cover, the ponds' water and the soft round
// shadow under trees and deer. Each is shared by all its copies, so each kind
// is one instanced draw.

#include "content/landscape/ground_cover.h"
#include "engine/render/mesh.h"

#include <array>
#include <memory>

namespace content {

struct PropMeshes {
    std::array<std::shared_ptr<const engine::Mesh>, kPropKinds> near;
    std::array<std::shared_ptr<const engine::Mesh>, kPropKinds> far;  // null: the near one everywhere
};

PropMeshes makePropMeshes();
// A flat disc facing up, radius 1; white, for the renderer's colour to tint.
std::shared_ptr<const engine::Mesh> waterDiscMesh();
// A disc of radius 1, dark in the middle and clear at the rim (alpha in the
// vertex colours), for a transparent renderer just above the ground.
std::shared_ptr<const engine::Mesh> blobShadowMesh();

}  // namespace content
