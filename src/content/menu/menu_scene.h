#pragma once
// Builds the main menu scene (build index 0).

namespace engine {
class World;
}

namespace content {

void buildMenu(engine::World& world);

}  // namespace content
