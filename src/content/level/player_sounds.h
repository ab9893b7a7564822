#pragma once
// The player's own sounds beyond pain and death: the hit-marker tick, the
// bullet-time whoosh in and out (two clips), and the sights up and down.

namespace engine {
class AudioClip;
class World;
}  // namespace engine

namespace content {

struct PlayerSounds {
    engine::AudioClip* hitMarker = nullptr;
    engine::AudioClip* enterBulletTime = nullptr;
    engine::AudioClip* exitBulletTime = nullptr;
    engine::AudioClip* sightsUp = nullptr;
    engine::AudioClip* sightsDown = nullptr;
};

PlayerSounds playerSounds(engine::World& world);

}  // namespace content
