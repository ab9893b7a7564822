#pragma once
// The templates of the impact effects and the bullet mark, made in code and
// kept inactive for the object pool: a puff of dirt, a puff of grass, wood
// chips, blood, a water splash, stone dust (in kit::Surface order), and a
// dark round mark.

#include <array>

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace content {

struct ImpactTemplates {
    std::array<engine::SceneObject*, 6> effects{};
    engine::SceneObject* mark = nullptr;
};

ImpactTemplates buildImpactTemplates(engine::World& world, engine::SceneObject& parent);

}  // namespace content
