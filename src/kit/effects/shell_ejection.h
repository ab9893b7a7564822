#pragma once
// A spent case thrown from a weapon's ejection port: it flies on its rigid
// body with a spin, clinks once when it first touches something, and after
// its lifetime goes back to the object pool it came from.

#include "engine/audio/audio_clip.h"
#include "engine/core/describe.h"

#include <glm/vec3.hpp>

namespace engine {
class AudioSource;
class RigidBody;
}  // namespace engine

namespace kit {

class ShellEjection : public engine::Component {
    DH_COMPONENT(ShellEjection)
public:
    // Set by the weapon that throws it.
    engine::Ref<engine::SceneObject> playerObj;
    bool dzAiming = false;
    engine::Ref<engine::RigidBody> PlayerRigidbodyComponent;
    engine::Ref<engine::Component> WeaponBehaviorComponent;
    engine::Ref<engine::RigidBody> RigidbodyComponent;
    engine::Ref<engine::Component> FPSPlayerComponent;
    engine::Ref<engine::SceneObject> gunObj;
    int RBPoolIndex = 0;  // pool entry it came from

    // Its own look and sound (set on the template).
    engine::Ref<engine::AudioClip> dropSound;
    float dropVolume = 0.6f;
    float spinScale = 40.0f;        // radians per second of spin per unit of rotate amount
    float contactThreshold = 0.6f;  // change of speed, beyond gravity's, that counts as a touch

    // State.
    float lifeLeft = 0.0f;
    bool flying = false;
    bool landed = false;

    // Starts the flight once its impulse is given: spin, lifetime, sound latch.
    void InitializeShell(float rotateUp, float rotateSide, float duration);

    void update() override;
    void fixedUpdate() override;
    void onDisable() override;

    static void describe(engine::Describe<ShellEjection>& d);

private:
    void land();
    void finish();
    glm::vec3 lastVelocity_{0.0f};
    bool haveVelocity_ = false;
};

}  // namespace kit
