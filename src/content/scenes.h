#pragma once
// The game's build list: scene 0 is the main menu, scene 1 the level with
// all seventeen missions.

#include <string>

namespace engine {
class World;
}

namespace content {

void registerGameScenes(engine::World& world);

// Reads and checks the data files the scenes are built from; empty when all
// is well, else one message naming the file and the field. A game started on
// bad data stops (exit 2) rather than building half a level.
std::string checkGameData();

}  // namespace content
