// DearController's fields in declaration order, and its operations.

#include "engine/animation/state_animator.h"
#include "engine/core/scene_object.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/waypoint_path.h"
#include "game/wildlife/dear_controller.h"

namespace game {

// Private fields such as anime and deerRunSpeed are listed too, while the references mover_,
// damage_ and missionManager_ are left out.
void DearController::describe(engine::Describe<DearController>& d) {
    d.field("SoundsOfDeer", &DearController::SoundsOfDeer);
    d.field("anime", &DearController::anime);
    d.field("temp", &DearController::temp);
    d.field("players", &DearController::players);
    d.field("Healthdelay", &DearController::Healthdelay);
    d.field("PlayerDamage", &DearController::PlayerDamage);
    d.field("LookatTarget", &DearController::LookatTarget);
    d.field("head", &DearController::head);
    // Cleared when the deer flees at 25 or nearer and set again only beyond 60, so at a distance
    // of 40 a fleeing deer keeps fleeing and a calm one stays calm.
    d.field("ijazat", &DearController::ijazat);
    d.field("deerRunSpeed", &DearController::deerRunSpeed);
    d.field("walkspeed", &DearController::walkspeed);
    d.field("runspeed", &DearController::runspeed);
    d.field("ismovingforpetrol", &DearController::ismovingforpetrol);
    d.field("ismoving", &DearController::ismoving);
    // AwareNow() keeps the deer standing in its hit reaction while this is above 1; once it is
    // between 0 and 1 the reaction ends and -5 is stored, so a new hit needs a positive value here
    // together with getHit.
    d.field("delay", &DearController::delay);
    d.field("chaseDistance", &DearController::chaseDistance);
    d.field("walk", &DearController::walk);
    d.field("run", &DearController::run);
    // Has to be set before dieing() is called, which otherwise returns without doing anything.
    d.field("die", &DearController::die);
    d.field("getHit", &DearController::getHit);
    d.field("idle", &DearController::idle);
    d.field("bhaago", &DearController::bhaago);
    d.field("allow1", &DearController::allow1);
    d.field("displayed", &DearController::displayed);
    d.field("NormalBehaviour", &DearController::NormalBehaviour);
    d.field("NEWPATH", &DearController::NEWPATH);
    d.field("waypoint", &DearController::waypoint);
    d.field("times", &DearController::times);
    d.field("DeerAgent", &DearController::DeerAgent);
    d.field("allow", &DearController::allow);
    d.field("alert", &DearController::alert);
    d.field("starting", &DearController::starting);
    d.field("distancecalculator", &DearController::distancecalculator);
    // Decides how a hit reaction ends: at 25 or nearer the deer runs with no timed return to a
    // walk, farther away BeRelaxed() slows it down after 10 seconds.
    d.field("distancemeasur", &DearController::distancemeasur);

    d.method("dieing", &DearController::dieing);
    d.method("AwareNow", &DearController::AwareNow);
    d.method("ExecuteNormalBehaviour", &DearController::ExecuteNormalBehaviour);
    d.method("gettingHit", &DearController::gettingHit);
    d.method("running", &DearController::running);
    d.method("walking", &DearController::walking);
    d.method("Ideling", &DearController::Ideling);
    d.method("BeRelaxed", &DearController::BeRelaxed);
    d.method("DecreasePlayerHealthFunc", &DearController::DecreasePlayerHealthFunc);
}

}  // namespace game
