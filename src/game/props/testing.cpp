/*
 * Makes its object run once when the player comes near. While ijazat is set, update measures the
 * distance, and within kFleeDistance, the limit included, it switches the animation and starts the
 * path mover.
 */
#include "game/props/testing.h"

#include "engine/navigation/path_mover.h"

#include <glm/geometric.hpp>

namespace game {

void testing::start() {
    DeerAgent = object().getComponent<engine::NavMeshAgent>();
    anime = object().getComponent<engine::StateAnimator>();
}

void testing::update() {
    if (!ijazat) return;
    auto* player = players.get();
    if (!player) return;
    if (glm::distance(player->transform().position(), transform().position()) > kFleeDistance) return;
    if (auto* animator = anime.get()) animator->setInteger("Response", kRunResponse);
    if (auto* mover = object().getComponent<engine::PathMover>()) {
        mover->changeSpeed(kFleeSpeed);
        // With no path listed, the mover is still started on whatever path it already has.
        if (!NEWPATH.empty())
            if (auto* path = NEWPATH.front().get()) mover->setPath(*path);
        mover->onStart = true;
        mover->moveToPath = true;
    }
    // Cleared even when no mover was found, so the reaction does not repeat on the next frame.
    ijazat = false;
}

void testing::describe(engine::Describe<testing>& d) {
    d.field("ijazat", &testing::ijazat);
    d.field("players", &testing::players);
    d.field("DeerAgent", &testing::DeerAgent);
    d.field("NEWPATH", &testing::NEWPATH);
    d.field("anime", &testing::anime);
}

}  // namespace game
