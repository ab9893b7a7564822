#include "content/scenes.h"

#include "engine/core/world.h"

namespace content {

void registerGameScenes(engine::World& world) {
    auto& scenes = world.scenes();
    scenes.add({"MainMenu", {}, [](engine::World&, const std::shared_ptr<void>&) {}});
    scenes.add({"Level", {}, [](engine::World&, const std::shared_ptr<void>&) {}});
}

}  // namespace content
