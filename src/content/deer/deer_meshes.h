#pragma once
// The low-poly deer's meshes, one per moving part, each built around its
// joint and coloured per facet (brown coat, darker back, light belly and rump,
// dark hooves and muzzle). Made once per level and shared by every deer, so a
// herd draws with one call per part.

#include "content/deer/deer_blueprint.h"
#include "engine/render/mesh.h"

#include <array>
#include <memory>

namespace content {

struct DeerPartMeshes {
    std::shared_ptr<const engine::Mesh> torso;
    std::shared_ptr<const engine::Mesh> neck;
    std::shared_ptr<const engine::Mesh> head;  // with muzzle, eyes and ears
    std::shared_ptr<const engine::Mesh> tail;
    std::shared_ptr<const engine::Mesh> frontUpperLeg;
    std::shared_ptr<const engine::Mesh> hindUpperLeg;
    std::shared_ptr<const engine::Mesh> lowerLeg;  // with the hoof
};

class DeerMeshes {
public:
    DeerMeshes();

    const DeerPartMeshes& parts(DeerCoat coat) const { return coats_[static_cast<std::size_t>(coat)]; }
    const std::shared_ptr<const engine::Mesh>& antlers() const { return antlers_; }

private:
    std::array<DeerPartMeshes, 2> coats_;
    std::shared_ptr<const engine::Mesh> antlers_;
};

}  // namespace content
