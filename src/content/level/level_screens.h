#pragma once
// The level's screens that FPSPlayer drives: the buttons of the pause,
// failure and completion screens, and the settings, loadout (vault), quit
// and loading panels over them. Built after the player, whose operations the
// buttons call; later panels cover (and catch the taps of) earlier ones.

namespace engine {
class AudioSource;
class World;
}  // namespace engine

namespace game {
class FPSPlayer;
}

namespace content {

struct GameSounds;
struct LevelHud;

// Wires the player's screen fields, gives the clicks their own source, and
// adds the panels. `music` is the level music source.
void buildLevelScreens(engine::World& world, const LevelHud& hud, game::FPSPlayer& fps, engine::AudioSource& music,
                       const GameSounds& sounds);

}  // namespace content
