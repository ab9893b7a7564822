/*
 * Plays out one staged moment without a player and then asks the program to quit. addWeaponStage()
 * puts a WeaponStage component on an object that is kept across level loads, and its update() then
 * moves through steps frame by frame: take the weapon, wait, turn the view, fire if asked, quit.
 * Two flags record the steps already done.
 */
#include "content/weapons/weapon_stage.h"

#include "engine/core/describe.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/mesh_renderer.h"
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
constexpr int kCarbineSlot = 4;
constexpr float kReadyAt = 3.0f;  // level seconds: past the settling-in and the raise

class WeaponStage : public engine::Component {
    DH_COMPONENT(WeaponStage)
public:
    int slot = 0;
    bool flash = false;

    void update() override {
        auto* weapons = world().findComponent<game::PlayerWeapons>();
        // Until a level with the player's weapons exists nothing is marked as begun, so the steps
        // start on the first frame that has them.
        if (!weapons) return;
        const float t = static_cast<float>(time().timeSinceLevelLoad);
        if (!begun_) {
            begun_ = true;
            if (auto* manager = world().findComponent<game::ExtraWork>()) manager->PlayFunc();
            weapons->selectWeapon(slot);
        }
        if (t < kReadyAt) return;
        if (!looked_) {
            // Set before the lookups, so the view is turned at most once; if the herd or camera is
            // not found, the stage goes on with the view as it was.
            looked_ = true;
            // Toward the herd, a little below the horizon.
            if (auto* look = world().findComponent<kit::MouseLook>()) {
                engine::SceneObject* deer = world().find("STAG 3");
                engine::SceneObject* camera = world().findWithTag("MainCamera");
                if (deer && camera) {
                    glm::vec3 d = deer->transform().position() - camera->transform().position();
                    // atan2(x, z) measures the heading from +Z towards +X: a deer at 10 along both
                    // axes gives 45 degrees, and the offset makes it 37.
                    look->setView(glm::degrees(std::atan2(d.x, d.z)) - 8.0f, -3.0f);
                }
            }
            if (flash) world().controls().pressButton("Fire");
            // Ends this frame here, so quitting is first considered on the next one, after the
            // view has turned.
            return;
        }
        if (!flash) {
            engine::requestQuit();
            return;
        }
        // The first frame the star shows is the picture.
        game::WeaponBehavior* w = weapons->currentWeaponBehavior();
        engine::MeshRenderer* star = w ? w->muzzleRendererComponent.get() : nullptr;
        // The star is looked up anew each frame, and the run goes on until it is enabled.
        if (star && star->enabled()) engine::requestQuit();
    }

    static void describe(engine::Describe<WeaponStage>& d) {
        d.field("slot", &WeaponStage::slot);
        d.field("flash", &WeaponStage::flash);
    }

private:
    bool begun_ = false;
    bool looked_ = false;
};
}  // namespace

bool isWeaponStage(std::string_view name) {
    // The length test comes first, so name[6] exists when it is read; "weapon7" and "weapon10" are
    // both refused.
    return name == "flash" || (name.size() == 7 && name.substr(0, 6) == "weapon" && name[6] >= '0' && name[6] <= '6');
}

// Call only with a name that isWeaponStage() accepts, as name[6] is read here without a check:
// "weapon5" gives slot 5.
void addWeaponStage(engine::World& world, std::string_view name) {
    engine::SceneObject& holder = world.createObject("WeaponStage");
    world.keepOnLoad(holder);
    world.prefs().setInt("AutomaticFiringbool", 0);
    auto& stage = holder.addComponent<WeaponStage>();
    stage.flash = name == "flash";
    stage.slot = stage.flash ? kCarbineSlot : name[6] - '0';
}

}  // namespace content
