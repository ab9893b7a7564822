#pragma once
// The game's sounds, made in code once per run and kept by the world's
// audio system (a level reload reuses them). Neither scene's music is among
// them: the menu asks for its loop (menuMusicClip) and the level for its bed
// (levelMusicClip), so neither makes the other's.

namespace engine {
class AudioClip;
class World;
}  // namespace engine

namespace content {

struct GameSounds {
    engine::AudioClip* click = nullptr;
    engine::AudioClip* painLittle = nullptr;
    engine::AudioClip* painBig = nullptr;
    engine::AudioClip* painDrown = nullptr;
    engine::AudioClip* die = nullptr;
    engine::AudioClip* dieDrown = nullptr;
    engine::AudioClip* block = nullptr;
};

GameSounds gameSounds(engine::World& world);
engine::AudioClip* menuMusicClip(engine::World& world);

}  // namespace content
