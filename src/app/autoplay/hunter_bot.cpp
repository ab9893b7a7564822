/*
 * Plays one mission by writing to the virtual controls, as a thumb on the screen would. Each
 * step() reads the level, updates the tally, picks a deer, works out the distance to shoot from,
 * then walks, turns and zooms towards it. It fires only when range, sights, aim, weapon and line
 * of fire all agree. State such as the target, timers and held buttons carries over between steps,
 * so begin() must come before each mission and letGo() after it.
 */
#include "app/autoplay/hunter_bot.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/virtual_controls.h"
#include "engine/ui/image.h"
#include "game/player/fps_player.h"
#include "game/progress/extra_work.h"
#include "game/weapons/weapon_behavior.h"
#include "kit/player/mouse_look.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace autoplay {

namespace {
constexpr int kHeadshotsOnlyRule = 4;
constexpr int kKeepAwayRule = 5;
constexpr float kKeepAwayFailDistance = 25.0f;
constexpr float kKeepAwayMargin = 9.0f;  // the deer move while we shoot
constexpr float kBodyTolerance = 0.22f;  // metres off the torso's middle a shot may land
constexpr float kHeadTolerance = 0.09f;  // the head's hit sphere is 0.2 m
constexpr float kClosestShot = 6.0f;
constexpr float kFlightDistance = 25.0f;  // deer nearer than this run from the hunter
constexpr float kZoomFrom = 1.6f;         // times the reach: raise the sights on the way in
constexpr float kTurnGain = 0.55f;        // share of the angle left turned each frame
constexpr float kMaxTurnDegrees = 5.0f;   // a quick thumb's drag in one frame
constexpr float kForbiddenClearance = 1.6f;
constexpr float kSprintBeyond = 30.0f;  // metres past the reach
constexpr float kStuckSeconds = 0.8f;
constexpr float kSidestepSeconds = 1.0f;
constexpr float kReloadRetry = 2.0f;
constexpr float kHiddenPatience = 4.0f;  // seconds to wait for a hidden deer to step out
// Larger than ordinary distances in a level: a hidden deer at 20 m scores 1020 and loses to one in
// the open at 300 m.
constexpr float kHiddenPenalty = 1000.0f;

// Brings an angle into -180 to 180, so the bot turns the short way: 350 becomes -10.
float wrapDegrees(float d) {
    return std::remainder(d, 360.0f);
}

// Zero looks along +z and 90 along +x.
float yawOf(glm::vec3 d) {
    return glm::degrees(std::atan2(d.x, d.z));
}

float pitchOf(glm::vec3 d) {
    return glm::degrees(std::atan2(d.y, std::hypot(d.x, d.z)));
}
}  // namespace

// Replaces the whole state, including the list of animals, so step() searches the new level. The
// flags for held buttons are forgotten without a release, so letGo() has to run first.
void HunterBot::begin(int mission) {
    *this = HunterBot{};
    mission_ = mission;
}

// Text already in the list is not added again, so an event noted on many frames appears once.
void HunterBot::noteEvent(const std::string& event) {
    if (tally_.events.find(event) != std::string::npos) return;
    if (!tally_.events.empty()) tally_.events += ", ";
    tally_.events += event;
}

void HunterBot::letGo(engine::VirtualControls& controls) {
    for (const char* axis : {"Joystick Move X", "Joystick Move Y", "Mouse X", "Mouse Y"}) controls.setAxis(axis, 0.0f);
    // Asks the controls themselves, not the bot's flags, so a button is released even when the
    // flags have lost track of it.
    for (const char* button : {"Fire", "Zoom", "Sprint"})
        if (controls.button(button)) controls.releaseButton(button);
    zooming_ = sprinting_ = fireDown_ = false;
}

// Acts only on a change, so a button held for many frames is pressed once. The caller's flag is
// updated to match.
void HunterBot::hold(engine::VirtualControls& controls, const char* button, bool& held, bool wanted) {
    if (wanted == held) return;
    wanted ? controls.pressButton(button) : controls.releaseButton(button);
    held = wanted;
}

void HunterBot::countShots(const LevelView& view) {
    game::FPSPlayer& player = *view.player;
    // Counts are compared only for the same weapon, since a switch would make the difference
    // meaningless.
    if (view.weapon && view.weapon == lastWeapon_) {
        int spent = (lastBullets_ - view.weapon->bulletsLeft);
        // A weapon that does not reload is counted by its ammo instead of its magazine. Going from
        // 7 to 5 adds 2 shots; a reload makes the difference negative and adds none.
        if (!view.weapon->doReload) spent = lastAmmo_ - view.weapon->ammo;
        if (spent > 0) tally_.shots += spent;
    }
    if (view.weapon) {
        lastWeapon_ = view.weapon;
        lastBullets_ = view.weapon->bulletsLeft;
        lastAmmo_ = view.weapon->ammo;
    }
    // A changed hit time adds one hit, however many landed since the last step.
    if (player.hitTime != lastHitTime_ && lastHitTime_ != 0.0f) ++tally_.hits;
    lastHitTime_ = player.hitTime;
    if (player.headshot_Count > lastHeadshots_) tally_.headshots += player.headshot_Count - lastHeadshots_;
    lastHeadshots_ = player.headshot_Count;
}

void HunterBot::watchRules(const LevelView& view) {
    int rule = view.manager->LevelNo;
    // A negative value means no rule has been seen yet, so the first one read is not reported as a
    // change.
    if (startRule_ < 0) startRule_ = lastRule_ = rule;
    if (rule != lastRule_) {
        noteEvent("rule " + std::to_string(lastRule_) + " fired (now " + std::to_string(rule) + ")");
        lastRule_ = rule;
    }
    engine::Image* warning = view.manager->WarningPanel.get();
    bool warningShown = warning && warning->enabled() && panelShown(&warning->object());
    if (warningShown && !warned_) noteEvent("keep-away warning shown");
    warned_ = warningShown;
}

// Returns a pointer into quarry_, valid only until that list is next rebuilt, or null when there
// is nothing to hunt.
const Animal* HunterBot::chooseTarget(engine::World& world, glm::vec3 eye, int layerMask, float dt) {
    // Stay on the deer we are after while it lives, unless something has
    // hidden it for a while and another one stands in the open.
    for (const Animal& a : quarry_) {
        if (a.root != target_) continue;
        hiddenFor_ = inClearView(world, eye, a.body, a, layerMask) ? 0.0f : hiddenFor_ + dt;
        if (hiddenFor_ < kHiddenPatience) return &a;
    }
    const Animal* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Animal& a : quarry_) {
        float score = glm::length(a.body - eye);
        if (!inClearView(world, eye, a.body, a, layerMask)) score += kHiddenPenalty;
        // Only a deer hidden for too long gets this far as the current target. At 20 m it scores
        // 2020, so even another hidden deer at 100 m, with 1100, is preferred. A lone deer is
        // still chosen again.
        if (a.root == target_) score += kHiddenPenalty;
        if (score < bestScore) {
            bestScore = score;
            best = &a;
        }
    }
    if (!best || best->root != target_) hiddenFor_ = 0.0f;
    target_ = best ? best->root : nullptr;
    return best;
}

// A base spread of 0.03 stays 0.03 from the hip, or 0.015 in semi-automatic; zoomed it is 0.01, or
// 0.006 in semi-automatic.
float HunterBot::effectiveSpread(const LevelView& view, bool zoomed) const {
    const game::WeaponBehavior* w = view.weapon;
    if (!w) return 0.0f;
    bool semi = w->fireModeSelectable && w->semiAuto;
    float spread = w->shotSpread;
    if (zoomed)
        spread = semi ? spread / 5.0f : spread / 3.0f;
    else if (semi)
        spread *= 0.5f;
    return spread;
}

bool HunterBot::weaponReady(const LevelView& view) const {
    const game::WeaponBehavior* w = view.weapon;
    return w && w->bulletsLeft > 0 && sinceFire_ >= w->fireRate;
}

// Sets the look axes for this frame and reports the angle that was left before the turn. The error
// is written even when the look's scale is too small to divide by.
void HunterBot::turnTowards(engine::VirtualControls& controls, const LevelView& view, glm::vec3 eye, glm::vec3 point,
                            float& errorDegrees) {
    glm::vec3 wanted = point - eye;
    glm::vec3 facing = view.eye->transform().forward();
    float yawError = wrapDegrees(yawOf(wanted) - yawOf(facing));
    float pitchError = pitchOf(wanted) - pitchOf(facing);
    errorDegrees = std::hypot(yawError, pitchError);
    // The look drag turns the view by its value times the look's scale.
    const kit::MouseLook& look = *view.look;
    float scale = look.sensitivity * look.degreesPerUnit * look.sensitivityMult;
    if (std::fabs(scale) < 1e-6f) return;
    // With 4 degrees left it turns 2.2, easing in without overshooting; with 20 left, 11 is cut to
    // 5. Dividing by the scale cancels the look's own multiplication, so sensitivity settings do
    // not change the turn.
    auto drag = [&](float error) { return std::clamp(error * kTurnGain, -kMaxTurnDegrees, kMaxTurnDegrees) / scale; };
    controls.setAxis("Mouse X", drag(yawError));
    controls.setAxis("Mouse Y", drag(pitchError));
}

// Sums a push from each deer within the given distance, both quarry and forbidden, stronger the
// closer it is: within 36 m, a deer at 10 m pushes with 26 and one at 30 m with 6. The result is a
// level unit vector, or zero when none is near or the pushes cancel out.
glm::vec3 HunterBot::awayFromNearDeer(glm::vec3 eye, float within) const {
    glm::vec3 away{0.0f};
    for (const std::vector<Animal>* herd : {&quarry_, &forbidden_}) {
        for (const Animal& a : *herd) {
            glm::vec3 from = eye - a.body;
            from.y = 0.0f;
            float d = glm::length(from);
            // A deer on the very same spot gives no direction, and dividing by its distance would
            // fail.
            if (d < within && d > 1e-3f) away += from / d * (within - d);
        }
    }
    float length = glm::length(away);
    return length > 0.0f ? away / length : away;
}

void HunterBot::walk(engine::VirtualControls& controls, const LevelView& view, float forward, float side, float dt) {
    glm::vec3 spot = view.player->object().transform().position();
    if (forward != 0.0f) {
        // Walking but going nowhere: something is in the way.
        if (glm::length(spot - lastSpot_) < 0.02f)
            stuckFor_ += dt;
        else
            stuckFor_ = 0.0f;
        if (stuckFor_ > kStuckSeconds) {
            stuckFor_ = 0.0f;
            sidestepLeft_ = kSidestepSeconds;
            // The side alternates, so if one way round the obstacle fails the next attempt tries
            // the other.
            sidestepSide_ = -sidestepSide_;
        }
    }
    if (sidestepLeft_ > 0.0f) {
        sidestepLeft_ -= dt;
        side = sidestepSide_;
    }
    // Kept up to date even while standing, so the next walk is measured from the last step.
    lastSpot_ = spot;
    controls.setAxis("Joystick Move X", side);
    controls.setAxis("Joystick Move Y", forward);
}

void HunterBot::step(engine::World& world) {
    engine::VirtualControls& controls = world.controls();
    LevelView view = viewLevel(world, found_);
    float dt = world.time().deltaTime;
    // No time passes in a paused game, so nothing may stay held there.
    if (!view.ready() || dt <= 0.0f) {
        letGo(controls);
        return;
    }
    sinceFire_ += dt;
    sinceReload_ += dt;
    countShots(view);
    watchRules(view);
    // Comes before the later early returns, so a press from the last step is ended even when there
    // is no target.
    if (fireDown_) {  // a tap: down one frame, up the next
        controls.releaseButton("Fire");
        fireDown_ = false;
    }

    game::WeaponBehavior* weapon = view.weapon;
    // The pause between presses gives the reload time to finish before the magazine is judged
    // empty again.
    if (weapon && weapon->bulletsLeft == 0 && weapon->ammo > 0 && sinceReload_ > kReloadRetry) {
        controls.pressButton("Reload");
        sinceReload_ = 0.0f;
    }

    glm::vec3 eye = view.eye->transform().position();
    // The search runs only while the list is empty; the sorting runs every step, so the two herds
    // follow the current state.
    if (animals_.empty()) findAnimals(world, animals_);
    sortAnimals(animals_, quarry_, forbidden_);
    if (!weapon) {
        letGo(controls);
        return;
    }
    const Animal* target = chooseTarget(world, eye, weapon->bulletMask, dt);
    if (!target) {
        letGo(controls);
        return;
    }

    int rule = view.manager->LevelNo;
    bool headOnly = rule == kHeadshotsOnlyRule;
    float tolerance = headOnly ? kHeadTolerance : kBodyTolerance;
    // 34 m under the keep-away rule, 9 m more than the distance at which the mission fails.
    float keepAway = rule == kKeepAwayRule ? kKeepAwayFailDistance + kKeepAwayMargin : 0.0f;
    glm::vec3 aimPoint = headOnly ? target->head : target->body;
    float distance = glm::length(aimPoint - eye);
    // The floor keeps a weapon with no spread from dividing by zero.
    float zoomedSpread = std::max(effectiveSpread(view, true), 1e-4f);
    // The distance at which the zoomed spread still fits the tolerance: with a spread of 0.01 that
    // is 22 m for the body and 9 m for the head. The clamp needs a weapon range of at least 7.5 m,
    // or its upper bound falls below the lower.
    float reach = std::clamp(tolerance / zoomedSpread, kClosestShot, weapon->range * 0.8f);
    // A blast of pellets needs only part of them on the deer: it may shoot
    // from just beyond the distance at which deer take flight.
    if (weapon->projectileCount > 1) reach = std::max(reach, kFlightDistance + 1.0f);
    // Under the keep-away rule reach is at least 38 m, leaving a band from 34 m in which to shoot.
    // Otherwise this is 4 m, less than the closest shot, and changes nothing.
    reach = std::max(reach, keepAway + 4.0f);

    bool visible = inClearView(world, eye, aimPoint, *target, weapon->bulletMask);
    // Too far, or hidden behind something: walk in. Any deer closer than the rule allows: step away from it first.
    float forward = distance > reach || (!visible && distance > keepAway + 4.0f) ? 1.0f : 0.0f;
    float side = 0.0f;
    bool escaping = false;
    if (keepAway > 0.0f) {
        glm::vec3 away = awayFromNearDeer(eye, keepAway + 2.0f);
        // Escaping overrides the approach and also blocks firing below.
        if (glm::length(away) > 0.0f) {
            escaping = true;
            glm::vec3 facing = view.eye->transform().forward();
            glm::vec3 flatForward = glm::normalize(glm::vec3(facing.x, 0.0f, facing.z));
            // Facing +z, this gives +x.
            glm::vec3 flatRight{flatForward.z, 0.0f, -flatForward.x};
            forward = glm::dot(away, flatForward) >= 0.0f ? 1.0f : -1.0f;
            side = glm::dot(away, flatRight) >= 0.0f ? 1.0f : -1.0f;
            // A part below 0.3 lies within about 17 degrees of the other axis, so that axis alone
            // is used and the path stays straight.
            if (std::fabs(glm::dot(away, flatForward)) < 0.3f) forward = 0.0f;
            if (std::fabs(glm::dot(away, flatRight)) < 0.3f) side = 0.0f;
        }
    }
    walk(controls, view, forward, side, dt);
    bool sprint = forward > 0.0f && distance > reach + kSprintBeyond;
    hold(controls, "Sprint", sprinting_, sprint);
    // With a reach of 22 m the bot sprints beyond 52 m and raises the sights under 35.2 m. The
    // sprint test matters for reaches over 50 m, where the two ranges overlap.
    bool wantZoom = !sprint && distance < reach * kZoomFrom;
    hold(controls, "Zoom", zooming_, wantZoom);

    float error = 180.0f;
    turnTowards(controls, view, eye, aimPoint, error);
    // The aim must be within half the tolerance, leaving the rest for spread. At 22 m, 0.11 m is
    // about 0.29 degrees.
    float allowed = glm::degrees(std::atan2(tolerance * 0.5f, distance));
    settledFrames_ = error < allowed ? settledFrames_ + 1 : 0;

    bool inRange = distance <= reach && distance >= keepAway && !escaping && visible;
    // Within reach zoom is always wanted, so a shot waits until the player reports the sights up;
    // reach was worked out from the zoomed spread.
    bool sightsUp = view.player->zoomed || !wantZoom;
    glm::vec3 facing = view.eye->transform().forward();
    // Tested along the direction the view faces now, not towards the aim point, and over the
    // weapon's whole range, so animals behind the deer count too.
    bool clear = lineOfFireClear(eye, facing, weapon->range, forbidden_, kForbiddenClearance);
    bool ready = inRange && sightsUp && settledFrames_ >= 2 && weaponReady(view);
    if (ready && !clear) noteEvent("held fire: forbidden animal in the line of fire");
    if (ready && clear) {
        controls.pressButton("Fire");
        // The next step releases the button. Resetting settledFrames_ makes the aim settle for two
        // frames again before another shot.
        fireDown_ = true;
        sinceFire_ = 0.0f;
        settledFrames_ = 0;
    }
}

}  // namespace autoplay
