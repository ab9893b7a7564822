#pragma once
// Staged moments of the level for the pictures in docs/ (deerhunt --stage):
// "shells", the rifle firing a burst with its cases in the air, and "dusk",
// the evening light with the flashlight on. Each ends the run when its
// moment has come, so the window's last frame is the picture.

#include <string_view>

namespace engine {
class World;
}

namespace content {

bool isMechanicsStage(std::string_view name);
// Adds the stage to the world; it waits for the level and then plays its part.
void addMechanicsStage(engine::World& world, std::string_view name);

}  // namespace content
