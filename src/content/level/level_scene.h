#pragma once
// Builds the level scene (build index 1) from the mission data.

#include <memory>

namespace engine {
class World;
}

namespace content {

struct MissionsData;

// Reads data/missions.json and makes the selected mission's ground and
// navigation mesh; runs off the main thread while the menu shows.
std::shared_ptr<void> prepareLevel();
// `prepared` is what prepareLevel made (read again when null).
void buildLevel(engine::World& world, const std::shared_ptr<void>& prepared);

}  // namespace content
