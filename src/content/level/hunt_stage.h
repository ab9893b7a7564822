#pragma once
// A staged moment of the level for the picture in docs/ (deerhunt --stage
// hunt): the hunter walks a few steps towards the nearest deer with it in
// view, the crosshair on it and the on-screen controls showing, and a hit
// marker flashing; the run ends there, so the window's last frame is the picture.

namespace engine {
class World;
}

namespace content {

void addHuntStage(engine::World& world);

}  // namespace content
