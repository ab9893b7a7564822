/*
 * Plays one staged moment of the level and then ends the run. addMechanicsStage puts a component
 * on an object that survives level loads; its update waits for the player's weapons, sets the
 * scene once, holds until the level has run for kReadyAt seconds, and then passes control to the
 * shells or the dusk routine. Both use firingSince_ as their start time and ask to quit when their
 * span is over.
 */
#include "content/weapons/mechanics_stage.h"

#include "engine/core/describe.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/atmosphere.h"
#include "engine/render/light.h"
#include "engine/system/quit.h"
#include "engine/time/clock.h"
#include "game/progress/extra_work.h"
#include "game/weapons/player_weapons.h"
#include "game/weapons/weapon_behavior.h"
#include "kit/player/mouse_look.h"

#include <glm/trigonometric.hpp>

#include <cmath>
#include <string>

namespace content {

namespace {
constexpr int kRifleSlot = 4;     // "M4"
constexpr float kReadyAt = 3.0f;  // level seconds: past the settling-in and the rifle's raise
constexpr float kBurstSeconds = 0.5f;
constexpr float kDuskLookSeconds = 1.0f;

// The aim point is half a unit above the target's origin. Yaw runs from +Z towards +X and pitch is
// positive upwards: an offset of (4, 0, 4) gives yaw 45 and pitch 0, (0, 3, 4) gives yaw 0 and
// pitch about 37. Without a target, camera or mouse look the view stays as it is.
void lookAt(engine::World& world, const char* target) {
    engine::SceneObject* t = world.find(target);
    engine::SceneObject* camera = world.findWithTag("MainCamera");
    auto* look = world.findComponent<kit::MouseLook>();
    if (!t || !camera || !look) return;
    const glm::vec3 d = t->transform().position() + glm::vec3(0.0f, 0.5f, 0.0f) - camera->transform().position();
    const float yaw = glm::degrees(std::atan2(d.x, d.z));
    const float pitch = glm::degrees(std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)));
    look->setView(yaw, pitch);
}

void makeDusk(engine::World& world) {
    if (engine::SceneObject* sun = world.findAny("Sun")) {
        sun->transform().setEulerAngles({6.0f, -35.0f, 0.0f});
        if (auto* light = sun->getComponent<engine::Light>()) {
            light->color = {1.0f, 0.52f, 0.3f, 1.0f};
            light->intensity = 0.18f;
        }
    }
    if (auto* sky = world.findComponent<engine::Atmosphere>()) {
        sky->zenithColor = {0.07f, 0.08f, 0.2f, 1.0f};
        sky->horizonColor = {0.55f, 0.3f, 0.22f, 1.0f};
        sky->fogColor = {0.16f, 0.13f, 0.16f, 1.0f};
        sky->groundColor = {0.08f, 0.07f, 0.06f, 1.0f};
        sky->ambientIntensity = 0.16f;
    }
}

class MechanicsStage : public engine::Component {
    DH_COMPONENT(MechanicsStage)
public:
    std::string stage;

    void update() override {
        auto* weapons = world().findComponent<game::PlayerWeapons>();
        if (!weapons) return;
        const float t = static_cast<float>(time().timeSinceLevelLoad);
        // begun_ is not cleared again, so this setup runs only in the first update that finds the
        // weapons.
        if (!begun_) {
            begun_ = true;
            if (auto* manager = world().findComponent<game::ExtraWork>()) manager->PlayFunc();
            weapons->selectWeapon(kRifleSlot);
            // Automatic fire, so cases are always in the air when the picture is taken.
            if (auto* rifle = weapons->weaponBehaviorAt(kRifleSlot)) rifle->burstFire = false;
            if (stage == "dusk") makeDusk(world());
        }
        if (t < kReadyAt) return;
        // Any name but "shells" lands in dusk, while makeDusk above needs its exact name; names
        // should pass isMechanicsStage before the stage is added.
        if (stage == "shells")
            shells(t);
        else
            dusk(*weapons, t);
    }

    static void describe(engine::Describe<MechanicsStage>& d) { d.field("stage", &MechanicsStage::stage); }

private:
    void shells(float t) {
        // The button is pressed once; with a start at 3.0 s, the first update past 3.5 s asks to
        // quit.
        if (firingSince_ < 0.0f) {
            firingSince_ = t;
            world().controls().pressButton("Fire");
        } else if (t > firingSince_ + kBurstSeconds) {
            engine::requestQuit();
        }
    }
    void dusk(game::PlayerWeapons& weapons, float t) {
        if (firingSince_ < 0.0f) {
            firingSince_ = t;
            lookAt(world(), "ShadeTree");
            if (game::WeaponBehavior* w = weapons.currentWeaponBehavior()) {
                w->lightOn = true;
                w->applyLightState();
            }
        } else if (t > firingSince_ + kDuskLookSeconds) {
            engine::requestQuit();
        }
    }
    bool begun_ = false;
    // Negative means not started; real start times are kReadyAt or later, so they can't be
    // mistaken for it.
    float firingSince_ = -1.0f;
};
}  // namespace

bool isMechanicsStage(std::string_view name) {
    return name == "shells" || name == "dusk";
}

void addMechanicsStage(engine::World& world, std::string_view name) {
    engine::SceneObject& holder = world.createObject("MechanicsStage");
    world.keepOnLoad(holder);
    // The burst comes from the fire button, not from the automatic-fire probe.
    world.prefs().setInt("AutomaticFiringbool", 0);
    // The name is copied, so the caller's text need not outlive the call.
    holder.addComponent<MechanicsStage>().stage = std::string(name);
}

}  // namespace content
