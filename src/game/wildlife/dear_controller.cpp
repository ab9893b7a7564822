// The deer's start, its frame in order, and the walk, run and idle entries.
// The reactions to the player and to hits are in dear_reactions.cpp.

#include "game/wildlife/dear_controller.h"

#include "engine/animation/state_animator.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/path_mover.h"
#include "engine/navigation/waypoint_path.h"
#include "engine/ui/image.h"
#include "game/progress/character_damage.h"
#include "game/progress/extra_work.h"

#include <glm/geometric.hpp>

namespace game {

namespace {
// Steers a deer by flags: idle, walk and run ask for a state, while allow tells whether it may set
// off (true) or is already under way (false). start() caches the components; each update()
// measures the distance to the player, calls the behaviour steps and then runs the entry that the
// flags select. An entry flips allow, so it does not repeat on the next frame. The helpers test
// their pointers, so a missing component drops its effect and nothing else.
constexpr const char* kResponse = "Response";
}  // namespace

void DearController::start() {
    allow = true;
    DeerAgent = object().getComponent<engine::NavMeshAgent>();
    anime = object().getComponent<engine::StateAnimator>();
    deerRunSpeed = kRunSpeed;

    mover_ = object().getComponent<engine::PathMover>();
    damage_ = object().getComponent<CharacterDamage>();
    missionManager_ = findMissionManager(world());
    // Lets a level build its deer before its player.
    if (!players) players = world().find("FPS Player");

    // The first write of a parameter is the only one that allocates.
    if (auto* animator = anime.get(); animator && !animator->hasInteger(kResponse)) animator->setInteger(kResponse, 0);

    const std::string& me = object().name();
    if (!players) engine::log::warning("deer '{}': no player to keep away from", me);
    if (!anime) engine::log::warning("deer '{}': no StateAnimator, its poses will not change", me);
    if (!mover_) engine::log::warning("deer '{}': no PathMover, it cannot move", me);
    std::size_t paths = 0;
    for (const auto& path : NEWPATH)
        if (path) ++paths;
    // A list of three with one empty slot counts 2 and warns; so does a longer list with any gap.
    // The deer still runs, because setPath() skips missing paths.
    if (NEWPATH.size() < 3 || paths < NEWPATH.size())
        engine::log::warning("deer '{}': NEWPATH holds {} usable paths of the 3 it needs (roaming, flee, escape)", me,
                             paths);
}

void DearController::update() {
    measureDistance();
    const float dt = time().deltaTime;
    delay -= dt;
    Healthdelay -= dt;
    if (missionRule() == kRuleKeepAway) keepAwayWarning();

    if (die) {
        stopMover();
    } else {
        AwareNow();
        ExecuteNormalBehaviour();
    }

    // Evaluated also for a dead deer, on the flags as the steps above left them.
    if (idle && NormalBehaviour && !allow) idleEntry();
    // At most one entry runs per frame: idleEntry() clears walk and run, and walkEntry() clears
    // allow, which shuts out runEntry().
    if (walk && NormalBehaviour && allow) walkEntry();
    if (run && NormalBehaviour && allow) runEntry();
}

void DearController::measureDistance() {
    distancecalculator = distanceToPlayer();
    distancemeasur = distancecalculator;
}

// displayed works in reverse: true means the warning is off and may be shown. The panel is written
// only when the distance crosses the limit, and a distance exactly on it changes nothing.
void DearController::keepAwayWarning() {
    ExtraWork* manager = missionManager_.get();
    engine::Image* warning = manager ? manager->WarningPanel.get() : nullptr;
    if (distancecalculator < kWarningDistance && displayed) {
        if (warning) warning->setEnabled(true);
        displayed = false;
    } else if (distancecalculator > kWarningDistance && !displayed) {
        if (warning) warning->setEnabled(false);
        displayed = true;
    }
}

void DearController::idleEntry() {
    if (auto* mover = mover_.get()) mover->moveToPath = false;
    run = false;
    Ideling();
    stopMover();
    walk = false;
    allow = true;
}

// walk itself must stay set, because walking() checks it before changing the pose. Clearing allow
// at the end marks the deer as under way.
void DearController::walkEntry() {
    changeSpeed(kWalkSpeed);
    idle = false;
    run = false;
    walking();
    setPath(kPathRoaming);
    allow = false;
    if (auto* mover = mover_.get()) mover->moveToPath = true;
}

void DearController::runEntry() {
    changeSpeed(kRunSpeed);
    if (auto* mover = mover_.get()) mover->onStart = true;
    idle = false;
    walk = false;
    running();
    setPath(kPathRoaming);
    allow = false;
}

// Stops the mover as well as changing the pose, so it can be called outside idleEntry() too.
void DearController::Ideling() {
    setResponse(kIdlePose);
    if (auto* mover = mover_.get()) {
        mover->moveToPath = false;
        mover->stop();
    }
}

void DearController::walking() {
    if (walk) setResponse(kWalkPose);
}

void DearController::running() {
    if (run) setResponse(kRunPose);
}

// Does nothing unless getHit is set. It clears walk and idle but leaves run as it was.
void DearController::gettingHit() {
    if (!getHit) return;
    setResponse(kHitPose);
    stopMover();
    walk = false;
    idle = false;
}

// ---- helpers ----------------------------------------------------------------

int DearController::missionRule() {
    // Looked up again only if the manager went away; its rule number is read fresh every time.
    if (!missionManager_) missionManager_ = findMissionManager(world());
    // Without a manager the rule is 0.
    ExtraWork* manager = missionManager_.get();
    return manager ? manager->LevelNo : 0;
}

void DearController::setResponse(int value) {
    if (auto* animator = anime.get()) animator->setInteger(kResponse, value);
}

void DearController::stopMover() {
    if (auto* mover = mover_.get()) mover->stop();
}

void DearController::changeSpeed(float speed) {
    if (auto* mover = mover_.get()) mover->changeSpeed(speed);
}

// An index past the end or an empty slot leaves the mover on its current path. Callers must pass
// an index of 0 or more.
void DearController::setPath(int index) {
    auto* mover = mover_.get();
    if (!mover || index >= static_cast<int>(NEWPATH.size())) return;
    if (auto* path = NEWPATH[static_cast<std::size_t>(index)].get()) mover->setPath(*path);
}

float DearController::distanceToPlayer() const {
    const engine::SceneObject* player = players.get();
    // With no player the last measured distance is returned, so the value stays frozen and does
    // not jump.
    if (!player) return distancecalculator;
    return glm::distance(player->transform().position(), object().transform().position());
}

}  // namespace game
