#pragma once
// The visible deer: a tree of joints under the deer's root, each drawing its
// own part, laid out in the rest pose of deer_shape.h.

#include "content/deer/deer_gait.h"
#include "content/deer/deer_meshes.h"

#include <array>

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace content {

struct DeerRig {
    engine::SceneObject* model = nullptr;  // everything visible; tips over at death
    engine::SceneObject* body = nullptr;
    engine::SceneObject* neck = nullptr;
    engine::SceneObject* head = nullptr;
    engine::SceneObject* headHitBox = nullptr;  // the part a headshot hits
    engine::SceneObject* tail = nullptr;
    std::array<engine::SceneObject*, kLegCount> hips{};
    std::array<engine::SceneObject*, kLegCount> knees{};
};

struct DeerLook {
    DeerCoat coat = DeerCoat::Brown;
    bool antlers = true;
    int layer = kBodyLayer;  // of the parts; the head hit box has its own
};

DeerRig buildDeerModel(engine::World& world, engine::SceneObject& root, const DeerMeshes& meshes, const DeerLook& look);

}  // namespace content
