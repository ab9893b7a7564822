/*
 * Turns the scene into the few facts the bot decides on. viewLevel resolves the player, camera and
 * mission objects through cached references. findAnimals gathers the animals, and sortAnimals
 * splits that list into quarry and forbidden with aim points in world space, so the list has to be
 * filled first. Those points then suit lineOfFireClear, which is pure geometry, and inClearView,
 * which casts a ray in the physics world.
 */
#include "app/autoplay/hunting_guide.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/primitive_colliders.h"
#include "game/player/fps_player.h"
#include "game/progress/character_damage.h"
#include "game/progress/extra_work.h"
#include "game/progress/time_script.h"
#include "game/weapons/weapon_behavior.h"
#include "game/wildlife/dear_controller.h"
#include "kit/player/mouse_look.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace autoplay {

namespace {
constexpr int kForbiddenLayer = 16;
constexpr const char* kBodyPath = "Model/Body";
constexpr const char* kHeadPath = "Model/Body/Neck/Head Joint/Head";

// Depth first, testing each child before its own children; `under` itself is not tested.
engine::SceneObject* findMainCamera(engine::SceneObject& under) {
    for (engine::SceneObject* child : under.children()) {
        if (child->compareTag("MainCamera")) return child;
        if (engine::SceneObject* deeper = findMainCamera(*child)) return deeper;
    }
    return nullptr;
}

// The body point comes from the box collider, else the body node, else a spot 1 unit above the
// root, so an animal always has one.
Animal describeAnimal(engine::SceneObject& root) {
    Animal a;
    a.root = &root;
    if (auto* box = root.getComponent<engine::BoxCollider>()) {
        a.body = root.transform().transformPoint(box->center);
    } else {
        engine::SceneObject* body = root.findChild(kBodyPath);
        a.body = body ? body->transform().position() : root.transform().position() + glm::vec3(0.0f, 1.0f, 0.0f);
    }
    // Without a head node the head point stays on the body.
    a.head = a.body;
    if (engine::SceneObject* head = root.findChild(kHeadPath)) {
        auto* sphere = head->getComponent<engine::SphereCollider>();
        a.head = head->transform().transformPoint(sphere ? sphere->center : glm::vec3(0.0f));
    }
    return a;
}

// Either sign is enough, so an animal tagged "Flesh" on layer 16 still counts as forbidden.
bool isForbidden(const engine::SceneObject& root) {
    return root.compareTag("Not Flesh") || root.layer() == kForbiddenLayer;
}
}  // namespace

LevelView viewLevel(engine::World& world, LevelRefs& found) {
    // One lost reference drops all four, so pieces of two levels are not mixed. Where a piece does
    // not exist, the search repeats on each call.
    if (!found.player.get() || !found.eye.get() || !found.manager.get() || !found.clock.get()) {
        found = {};
        engine::SceneObject* playerObject = world.find("FPS Player");
        if (playerObject) {
            found.player = playerObject->getComponent<game::FPSPlayer>();
            found.eye = findMainCamera(*playerObject);
        }
        if (engine::SceneObject* managerObject = world.findWithTag("ScriptManager")) {
            found.manager = managerObject->getComponent<game::ExtraWork>();
            found.clock = managerObject->getComponent<game::TimeScript>();
        }
    }
    LevelView v;
    v.player = found.player.get();
    v.eye = found.eye.get();
    v.manager = found.manager.get();
    v.clock = found.clock.get();
    // Read from the player on each call rather than cached, so a change of weapon shows at once.
    if (v.player) {
        v.look = v.player->MouseLookComponent.get();
        v.weapon = dynamic_cast<game::WeaponBehavior*>(v.player->WeaponBehaviorComponent.get());
    }
    return v;
}

void findAnimals(engine::World& world, std::vector<engine::Ref<engine::SceneObject>>& out) {
    out.clear();
    for (const auto& object : world.objects()) {
        engine::SceneObject& o = *object;
        // Children are skipped so that an animal is listed by its root, the object inClearView
        // compares with.
        if (o.parent() || !o.activeInHierarchy()) continue;
        if (o.getComponent<game::DearController>() || o.getComponent<game::CharacterDamage>()) out.emplace_back(&o);
    }
}

void sortAnimals(const std::vector<engine::Ref<engine::SceneObject>>& animals, std::vector<Animal>& quarry,
                 std::vector<Animal>& forbidden) {
    quarry.clear();
    forbidden.clear();
    for (const engine::Ref<engine::SceneObject>& ref : animals) {
        engine::SceneObject* o = ref.get();
        if (!o || !o->activeInHierarchy()) continue;
        // Tested before the tag and life checks: a dead forbidden animal stays on the list while
        // its object is active.
        if (isForbidden(*o)) {
            forbidden.push_back(describeAnimal(*o));
            continue;
        }
        if (!o->compareTag("Flesh")) continue;
        auto* deer = o->getComponent<game::DearController>();
        auto* damage = o->getComponent<game::CharacterDamage>();
        if ((deer && deer->die) || (damage && damage->hitPoints <= 0.0f)) continue;
        quarry.push_back(describeAnimal(*o));
    }
}

// Measures from each body and head to the nearest point of the shot's segment; `direction` must
// have length 1. With the eye at the origin, direction (0,0,1) and range 100, a body at (1,0,50)
// gives along = 50 and a distance of 1, which blocks a clearance of 1.5.
bool lineOfFireClear(glm::vec3 eye, glm::vec3 direction, float range, const std::vector<Animal>& forbidden,
                     float clearance) {
    for (const Animal& a : forbidden) {
        for (glm::vec3 point : {a.body, a.head}) {
            glm::vec3 to = point - eye;
            // The clamp measures an animal behind the eye from the eye itself, so one standing
            // close behind also blocks the shot.
            float along = std::clamp(glm::dot(to, direction), 0.0f, range);
            if (glm::length(to - direction * along) < clearance) return false;
        }
    }
    return true;
}

bool inClearView(engine::World& world, glm::vec3 eye, glm::vec3 point, const Animal& animal, int layerMask) {
    glm::vec3 to = point - eye;
    float distance = glm::length(to);
    // Guards the division by distance below.
    if (distance <= 0.0f) return true;
    engine::RaycastHit hit;
    if (!engine::physicsOf(world).raycast(eye, to / distance, distance + 1.0f,
                                          static_cast<engine::LayerMask>(layerMask), hit, false))
        return false;  // the deer's own colliders should have been met
    return hit.root == animal.root;
}

float secondsLeft(const LevelView& view, int mission) {
    // `mission` indexes totalTime directly, so it is checked against both ends first.
    if (!view.clock || mission < 0 || static_cast<std::size_t>(mission) >= view.clock->totalTime.size()) return 0.0f;
    return view.clock->totalTime[static_cast<std::size_t>(mission)];
}

bool panelShown(const engine::SceneObject* panel) {
    return panel && panel->activeInHierarchy();
}

}  // namespace autoplay
