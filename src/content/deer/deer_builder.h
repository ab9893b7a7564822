#pragma once
// Builds a deer for a level from its blueprint: the root object the rules
// know it by (name, tag, body layer, box collider) carrying the path mover and
// its agent, the state animator, the damage receiver, DearController and the
// pose driver; the visible model with its head hit box; and its three paths,
// placed beside it under the same parent.
//
// The deer starts roaming (NormalBehaviour and walk set); data applied after
// the build may change any field. It finds "FPS Player" when it starts.

#include "content/deer/deer_blueprint.h"
#include "content/deer/deer_meshes.h"

#include <functional>

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace content {

class DeerBuilder {
public:
    // Height of the ground at (x, z); deer and their waypoints are set on it.
    // Without one, heights are taken as the blueprint gives them.
    using Ground = std::function<float(float x, float z)>;

    explicit DeerBuilder(Ground ground = {});

    // A path the blueprint leaves empty gets the default loop for its slot.
    engine::SceneObject& build(engine::World& world, const DeerBlueprint& blueprint,
                               engine::SceneObject* parent = nullptr) const;

private:
    glm::vec3 grounded(glm::vec3 p) const;

    DeerMeshes meshes_;
    Ground ground_;
};

}  // namespace content
