#pragma once
// The game's sounds, made in code once per run and kept by the world's
// audio system (a level reload reuses them). The level's music is not among
// them: the level makes it (levelMusicClip), so the menu's start does not.

namespace engine {
class AudioClip;
class World;
}  // namespace engine

namespace content {

struct GameSounds {
    engine::AudioClip* click = nullptr;
    engine::AudioClip* menuMusic = nullptr;
    engine::AudioClip* painLittle = nullptr;
    engine::AudioClip* painBig = nullptr;
    engine::AudioClip* painDrown = nullptr;
    engine::AudioClip* die = nullptr;
    engine::AudioClip* dieDrown = nullptr;
    engine::AudioClip* block = nullptr;
};

GameSounds gameSounds(engine::World& world);

}  // namespace content
