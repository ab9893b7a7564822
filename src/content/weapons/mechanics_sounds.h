#pragma once
// The weapon handling and explosion sounds, made in code once per run and
// kept by the world's audio system.

namespace engine {
class AudioClip;
class World;
}  // namespace engine

namespace content {

struct MechanicsSounds {
    engine::AudioClip* magazineReload = nullptr;   // magazine out, a pause, magazine in
    engine::AudioClip* shellInsert = nullptr;      // one shell into the tube
    engine::AudioClip* shellInsertPump = nullptr;  // the last shell, then the pump
    engine::AudioClip* pinPull = nullptr;
    engine::AudioClip* explosion = nullptr;
    engine::AudioClip* shellDrop = nullptr;  // a spent case landing
    engine::AudioClip* crateBreak = nullptr;
};

MechanicsSounds mechanicsSounds(engine::World& world);

}  // namespace content
