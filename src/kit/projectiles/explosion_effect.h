#pragma once
// What an explosion looks like: a bright additive fireball with a short
// light, then a few grey smoke puffs that swell, rise and thin out. Lives on
// a child of whatever explodes (grenade, barrel, mine), so showing it copies
// and allocates nothing.

#include "engine/core/describe.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"

#include <glm/vec3.hpp>

#include <vector>

namespace kit {

class ExplosionEffect : public engine::Component {
    DH_COMPONENT(ExplosionEffect)
public:
    engine::Ref<engine::MeshRenderer> fireball;
    engine::Ref<engine::Light> flashLight;
    std::vector<engine::Ref<engine::MeshRenderer>> smokePuffs;
    float flashSeconds = 0.35f;
    float smokeSeconds = 2.5f;
    float flashIntensity = 8.0f;
    float fireballRadius = 3.0f;  // metres, at its widest
    float smokeRise = 1.2f;       // metres per second

    // Shows the effect at its object's place, from the start.
    void play();
    void stopNow();
    bool playing() const { return playing_; }
    float elapsed() const { return elapsed_; }

    void start() override;
    void update() override;

    static void describe(engine::Describe<ExplosionEffect>& d);

private:
    void show(bool visible);
    void recordPuffStarts();
    void advance(float dt);
    bool playing_ = false;
    float elapsed_ = 0.0f;
    std::vector<glm::vec3> puffStarts_;  // local positions, kept from the build
};

}  // namespace kit
