#pragma once
// The play screen's part that belongs to the player: the on-screen controls
// (shown with the play panel, the fire control as "FireButton"), the pause
// button, the crosshair and hit-marker templates with their reticles, the
// hunger and thirst readout templates under the health readout, the short
// controls hint, the player's sounds, and the playing area's rim.

namespace engine {
class World;
}

namespace content {

struct LevelGround;
struct LevelHud;
struct PlayerRig;

void buildPlayHud(engine::World& world, const LevelHud& hud, const PlayerRig& rig);

// Keeps the walker inside the mission's ground, short of its rising rim.
void fencePlayer(const PlayerRig& rig, const LevelGround& ground);

}  // namespace content
