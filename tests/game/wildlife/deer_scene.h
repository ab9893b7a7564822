#pragma once
// A tiny level for deer tests: the mission manager with its warning image, the
// player with a failure screen, and one deer with its three paths, standing at
// the origin. There is no navigation mesh, so nothing moves unless a test
// moves it and every distance stays exactly as placed.

#include "engine/animation/state_animator.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/path_mover.h"
#include "engine/navigation/waypoint_path.h"
#include "engine/ui/image.h"
#include "game/player/fps_player.h"
#include "game/progress/character_damage.h"
#include "game/progress/extra_work.h"
#include "game/wildlife/dear_controller.h"

#include <string>

namespace deertest {

// A power of two, so countdowns reach their thresholds on exact frames.
inline constexpr float kFrame = 1.0f / 64.0f;

class DeerScene {
public:
    engine::World world;
    game::ExtraWork* rules = nullptr;
    engine::Image* warning = nullptr;
    engine::SceneObject* player = nullptr;
    game::FPSPlayer* fps = nullptr;
    engine::SceneObject* failureScreen = nullptr;

    engine::SceneObject* deer = nullptr;
    engine::SceneObject* head = nullptr;
    game::DearController* dear = nullptr;
    game::CharacterDamage* damage = nullptr;
    engine::PathMover* mover = nullptr;
    engine::StateAnimator* animator = nullptr;
    engine::WaypointPath* roaming = nullptr;
    engine::WaypointPath* flee = nullptr;
    engine::WaypointPath* escape = nullptr;

    DeerScene() {
        engine::SceneObject& manager = world.createObject("Script Manager");
        manager.setTag("ScriptManager");
        rules = &manager.addComponent<game::ExtraWork>();
        engine::SceneObject& panel = world.createObject("WarningPanel");
        warning = &panel.addComponent<engine::Image>();
        warning->setEnabled(false);
        rules->WarningPanel = warning;

        player = &world.createObject("FPS Player");
        fps = &player->addComponent<game::FPSPlayer>();
        failureScreen = &world.createObject("GameOverPanel");
        failureScreen->setActive(false);
        fps->GameOverPanelInstace = failureScreen;

        roaming = &makePath("Roaming", {0, 0, 40});
        flee = &makePath("Flee", {-40, 0, 0});
        escape = &makePath("Escape", {0, 0, -40});

        deer = &world.createObject("STAG 1");
        deer->setTag("Flesh");
        deer->addComponent<engine::NavMeshAgent>();
        mover = &deer->addComponent<engine::PathMover>();
        animator = &deer->addComponent<engine::StateAnimator>();
        damage = &deer->addComponent<game::CharacterDamage>();
        dear = &deer->addComponent<game::DearController>();
        head = &world.createObject("Head", deer);
        dear->head = head;
        dear->players = player;
        dear->NEWPATH = {roaming, flee, escape};
        dear->NormalBehaviour = true;
        placePlayer(100.0f);
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) world.tick(kFrame);
    }
    void runFor(float seconds) { frames(static_cast<int>(seconds / kFrame + 0.5f)); }

    // The player straight along +x from the deer.
    void placePlayer(float distance) {
        player->transform().setPosition(deer->transform().position() + glm::vec3(distance, 0.0f, 0.0f));
    }
    void hit(float amount = 10.0f) { damage->ApplyDamage(amount, {}, {}, {}, true, false, {}, 0.0f); }

    int response() const { return animator->getInteger("Response"); }
    const engine::WaypointPath* path() const { return mover->pathContainer.get(); }

private:
    engine::WaypointPath& makePath(const std::string& name, glm::vec3 point) {
        engine::SceneObject& holder = world.createObject(name);
        world.createObject(name + " 0", &holder).transform().setPosition(point);
        return holder.addComponent<engine::WaypointPath>();
    }
};

}  // namespace deertest
