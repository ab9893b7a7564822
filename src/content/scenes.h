#pragma once
// The game's build list: scene 0 is the main menu, scene 1 the level with
// all seventeen missions.

namespace engine {
class World;
}

namespace content {

void registerGameScenes(engine::World& world);

}  // namespace content
