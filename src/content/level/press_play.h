#pragma once
// Starts a freshly loaded level in play, as if the briefing's Play had been
// pressed (for `--play`: gallery pictures and tests).

namespace engine {
class World;
}

namespace content {

// Call right after the level is loaded: in its first frame, once the mission
// manager has set the mission up, Play is pressed.
void pressPlayOnStart(engine::World& world);

}  // namespace content
