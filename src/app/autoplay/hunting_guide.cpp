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

engine::SceneObject* findMainCamera(engine::SceneObject& under) {
    for (engine::SceneObject* child : under.children()) {
        if (child->compareTag("MainCamera")) return child;
        if (engine::SceneObject* deeper = findMainCamera(*child)) return deeper;
    }
    return nullptr;
}

Animal describeAnimal(engine::SceneObject& root) {
    Animal a;
    a.root = &root;
    if (auto* box = root.getComponent<engine::BoxCollider>()) {
        a.body = root.transform().transformPoint(box->center);
    } else {
        engine::SceneObject* body = root.findChild(kBodyPath);
        a.body = body ? body->transform().position() : root.transform().position() + glm::vec3(0.0f, 1.0f, 0.0f);
    }
    a.head = a.body;
    if (engine::SceneObject* head = root.findChild(kHeadPath)) {
        auto* sphere = head->getComponent<engine::SphereCollider>();
        a.head = head->transform().transformPoint(sphere ? sphere->center : glm::vec3(0.0f));
    }
    return a;
}

bool isForbidden(const engine::SceneObject& root) {
    return root.compareTag("Not Flesh") || root.layer() == kForbiddenLayer;
}
}  // namespace

LevelView viewLevel(engine::World& world) {
    LevelView v;
    engine::SceneObject* playerObject = world.find("FPS Player");
    if (!playerObject) return v;
    v.player = playerObject->getComponent<game::FPSPlayer>();
    if (!v.player) return v;
    v.look = v.player->MouseLookComponent.get();
    v.eye = findMainCamera(*playerObject);
    v.weapon = dynamic_cast<game::WeaponBehavior*>(v.player->WeaponBehaviorComponent.get());
    if (engine::SceneObject* managerObject = world.findWithTag("ScriptManager")) {
        v.manager = managerObject->getComponent<game::ExtraWork>();
        v.clock = managerObject->getComponent<game::TimeScript>();
    }
    return v;
}

void findQuarry(engine::World& world, std::vector<Animal>& out) {
    out.clear();
    for (const auto& object : world.objects()) {
        engine::SceneObject& o = *object;
        if (o.parent() || !o.activeInHierarchy() || !o.compareTag("Flesh") || isForbidden(o)) continue;
        auto* deer = o.getComponent<game::DearController>();
        auto* damage = o.getComponent<game::CharacterDamage>();
        if (!deer || deer->die || (damage && damage->hitPoints <= 0.0f)) continue;
        out.push_back(describeAnimal(o));
    }
}

void findForbidden(engine::World& world, std::vector<Animal>& out) {
    out.clear();
    for (const auto& object : world.objects()) {
        engine::SceneObject& o = *object;
        if (o.parent() || !o.activeInHierarchy() || !isForbidden(o)) continue;
        if (!o.getComponent<game::DearController>() && !o.getComponent<game::CharacterDamage>()) continue;
        out.push_back(describeAnimal(o));
    }
}

bool lineOfFireClear(glm::vec3 eye, glm::vec3 direction, float range, const std::vector<Animal>& forbidden,
                     float clearance) {
    for (const Animal& a : forbidden) {
        for (glm::vec3 point : {a.body, a.head}) {
            glm::vec3 to = point - eye;
            float along = std::clamp(glm::dot(to, direction), 0.0f, range);
            if (glm::length(to - direction * along) < clearance) return false;
        }
    }
    return true;
}

bool inClearView(engine::World& world, glm::vec3 eye, glm::vec3 point, const Animal& animal, int layerMask) {
    glm::vec3 to = point - eye;
    float distance = glm::length(to);
    if (distance <= 0.0f) return true;
    engine::RaycastHit hit;
    if (!engine::physicsOf(world).raycast(eye, to / distance, distance + 1.0f,
                                          static_cast<engine::LayerMask>(layerMask), hit, false))
        return false;  // the deer's own colliders should have been met
    return hit.root == animal.root;
}

float secondsLeft(const LevelView& view, int mission) {
    if (!view.clock || mission < 0 || static_cast<std::size_t>(mission) >= view.clock->totalTime.size()) return 0.0f;
    return view.clock->totalTime[static_cast<std::size_t>(mission)];
}

bool panelShown(const engine::SceneObject* panel) {
    return panel && panel->activeInHierarchy();
}

}  // namespace autoplay
