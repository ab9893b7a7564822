/*
 * Runs the game as a state machine that update() advances. The path is Menu, Loading, Briefing,
 * Settings, Hunting and Outcome, then back to Menu or Loading, or on to Done; a single mission
 * starts at Loading. A tap that fails is tried again on later updates, and wait_ counts idle
 * updates between actions. A mission starts when a player component turns up in the scene,
 * whatever way the level was reached. configure() has to come first, because without the output
 * stream update() plays nothing.
 */
#include "app/autoplay/autoplay_director.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/system/quit.h"
#include "engine/ui/ui_automation.h"
#include "game/menus/main_menue.h"
#include "game/player/fps_player.h"
#include "game/player/input_control.h"
#include "game/progress/extra_work.h"
#include "game/progress/pref_keys.h"
#include "game/scenario_hooks.h"
#include "game/weapons/weapon_behavior.h"

#include <fmt/format.h>

#include <ostream>

namespace autoplay {

namespace {
constexpr int kMissions = 17;
// Idle updates after a tap, so the interface can react before the next one.
constexpr int kFramesBetweenTaps = 3;
constexpr int kTapTries = 600;              // ten seconds for a button to become tappable
constexpr int kAutomaticFiringFrames = 75;  // the level restores the saved setting after 1 s
constexpr const char* kAdCloseButtons[] = {"InterstitialClose", "PromotionClose"};
constexpr float kOvertime = 20.0f;  // seconds past the limit before the bot gives up

// A save with no weapon chosen yet reads as empty and counts as the M1911.
std::string equippedWeapon(engine::World& world) {
    std::string name(game::prefs::read(world.prefs(), game::prefs::CurrentWeapon));
    return name.empty() ? "M1911" : name;
}
}  // namespace

void AutoplayDirector::configure(bool campaign, int mission, std::ostream& out) {
    campaign_ = campaign;
    firstMission_ = campaign ? 1 : mission;
    out_ = &out;
    restart();
}

// Results go too, so each round reports only its own missions. Dropping level_ lets the next
// player found start a mission; the caller must load the first scene before the next update, or
// the old level's player would be found again.
void AutoplayDirector::restart() {
    phase_ = campaign_ ? Phase::Menu : Phase::Loading;
    wait_ = 2;
    taps_.clear();
    nextTap_ = 0;
    level_ = {};
    mission_ = 0;
    results_.clear();
    abortReason_.clear();
}

// Ends the whole run, not just the mission: nothing is added to results_, so the missions not yet
// recorded have to be counted by the reader of results(). The controls are let go first, so no
// button stays held.
void AutoplayDirector::abort(const std::string& why) {
    abortReason_ = why;
    *out_ << "autoplay: " << why << std::endl;
    bot_.letGo(world().controls());
    phase_ = Phase::Done;
}

// One attempt per update. True means the tap went through; false means call again with the same
// tap, or that the run has just been aborted.
bool AutoplayDirector::tap(const Tap& t) {
    std::string error;
    // An ad over the screen: close it first, as a player does.
    for (const char* close : kAdCloseButtons) {
        engine::SceneObject* button = world().find(close);
        if (button && engine::tapWidget(world(), *button, error)) {
            // Closing an ad uses up this attempt but not a try, so ads do not bring the abort
            // nearer.
            wait_ = kFramesBetweenTaps;
            return false;
        }
    }
    engine::SceneObject* object = world().find(t.object);
    bool done = object &&
                (t.toggle ? engine::toggleWidget(world(), *object, error) : engine::tapWidget(world(), *object, error));
    if (done) {
        tapTries_ = 0;
        return true;
    }
    // Only failures in a row add up, since a success sets the count to zero. The 601st one aborts,
    // naming the button and the last error.
    if (++tapTries_ > kTapTries)
        abort(fmt::format("the button {} cannot be tapped ({})", t.object, object ? error : "no such object"));
    return false;
}

void AutoplayDirector::update() {
    if (phase_ == Phase::Done || !out_) {
        if (quitWhenDone_ && phase_ == Phase::Done && !engine::quitRequested()) engine::requestQuit();
        return;
    }
    if (wait_ > 0) {
        --wait_;
        return;
    }
    // A new level in play: a mission starts.
    // (Searched for only while no level is known: the search walks the whole scene.)
    if (!level_.get() && phase_ != Phase::Outcome) {
        if (auto* player = world().findComponent<game::FPSPlayer>()) {
            level_ = player;
            startMission();
            return;
        }
    }
    switch (phase_) {
        case Phase::Menu:
            runMenu();
            break;
        case Phase::Loading:
            break;
        case Phase::Briefing:
            runBriefing();
            break;
        case Phase::Settings:
            runSettings();
            break;
        case Phase::Hunting:
            runHunt();
            break;
        case Phase::Outcome:
            leaveResult();
            break;
        case Phase::Done:
            break;
    }
}

bool AutoplayDirector::resultScreenShown() const {
    game::FPSPlayer* player = level_.get();
    return player && (panelShown(player->MissionCompletePanel.get()) || panelShown(player->GameOverPanelInstace.get()));
}

void AutoplayDirector::runMenu() {
    auto* menu = world().findComponent<game::MainMenue>();
    if (!menu) return;  // the menu is still loading
    // An empty list means the route is not planned yet. It is planned once per visit and then
    // tapped through, one entry at a time. After mission 3 the route is planned for mission 4;
    // with no results yet it is for firstMission_.
    if (taps_.empty()) {
        // Copied now because leaveResult() needs the prices inside a level, where it does not look
        // for a menu.
        prices_ = menu->WeaponPrices;
        int next = results_.empty() ? firstMission_ : results_.back().mission + 1;
        bought_.clear();
        taps_ = planMenuRoute(world(), *menu, next, bought_);
        nextTap_ = 0;
    }
    if (nextTap_ < taps_.size() && tap(taps_[nextTap_])) {
        ++nextTap_;
        wait_ = kFramesBetweenTaps;
    }
    if (nextTap_ >= taps_.size() && phase_ == Phase::Menu) {
        taps_.clear();
        phase_ = Phase::Loading;
    }
}

void AutoplayDirector::startMission() {
    // The number comes from the game's own selection, so it is right after Next as well as after
    // the menu.
    mission_ = game::selectedMission();
    bot_.begin(mission_);
    // Must follow begin(), which wipes the tally the event is written to.
    if (!bought_.empty()) bot_.noteEvent("bought " + bought_);
    bought_.clear();
    huntTime_ = 0.0f;
    taps_.clear();
    nextTap_ = 0;
    tapTries_ = 0;
    phase_ = Phase::Briefing;
    wait_ = 2;
}

void AutoplayDirector::runBriefing() {
    if (!tap({"PlayButton"})) return;
    phase_ = Phase::Settings;
    // The setting is read only after this wait, 1.25 s at 60 frames a second; read sooner, it
    // could still change when the level restores the saved value.
    wait_ = kAutomaticFiringFrames;
}

void AutoplayDirector::runSettings() {
    // The bot fires by its own thumb: automatic firing would shoot whatever
    // the view rests on, forbidden animals included.
    static const Tap kOff[] = {{"PlaySettingButton"}, {"AutomaticFiringToggle", true}, {"SettingBackButton"}};
    auto* input = world().findComponent<game::InputControl>();
    bool automatic = input && input->AutomaticFiring;
    // The setting is checked only at the start of the tap sequence. After the third tap nextTap_
    // returns to 0, so the new value is read back, and the sequence runs again if automatic firing
    // is still on.
    if (nextTap_ == 0 && !automatic) {
        LevelView view = viewLevel(world(), found_);
        // The clock is read as the hunt begins, so limit_ leaves out time already gone during the
        // briefing and settings.
        limit_ = secondsLeft(view, mission_);
        phase_ = Phase::Hunting;
        return;
    }
    if (tap(kOff[nextTap_])) {
        ++nextTap_;
        wait_ = kFramesBetweenTaps;
        if (nextTap_ == std::size(kOff)) nextTap_ = 0;
    }
}

void AutoplayDirector::runHunt() {
    LevelView view = viewLevel(world(), found_);
    if (!view.ready()) return;
    game::FPSPlayer& player = *view.player;
    // Success is tested before failure, so a mission with both panels up counts as won.
    if (panelShown(player.MissionCompletePanel.get())) return finishMission(true);
    if (panelShown(player.GameOverPanelInstace.get())) {
        if (player.hitPoints <= 0.0f) bot_.noteEvent("the hunter died");
        if (secondsLeft(view, mission_) <= 0.0f) bot_.noteEvent("time ran out");
        return finishMission(false);
    }
    huntTime_ += world().time().deltaTime;
    // With a limit of 120 s the bot gives up once it has hunted for more than 140 s, and the
    // mission counts as lost.
    if (huntTime_ > limit_ + kOvertime) {
        bot_.noteEvent("no result screen after the time limit");
        return finishMission(false);
    }
    bot_.step(world());
}

void AutoplayDirector::finishMission(bool won) {
    bot_.letGo(world().controls());
    LevelView view = viewLevel(world(), found_);
    MissionResult r;
    r.mission = mission_;
    r.won = won;
    r.limit = limit_;
    // With a limit of 180 s and 45 s left on the clock, 135 s were used.
    r.secondsUsed = limit_ - secondsLeft(view, mission_);
    r.coins = view.player ? view.player->PlayerCoins : 0;
    r.weapon = view.weapon ? view.weapon->object().name() : equippedWeapon(world());
    r.tally = bot_.tally();
    results_.push_back(r);
    printResult(r);
    phase_ = Phase::Outcome;
    wait_ = 10;
}

void AutoplayDirector::printResult(const MissionResult& r) {
    float share = r.limit > 0.0f ? 100.0f * r.secondsUsed / r.limit : 0.0f;
    *out_ << fmt::format(
                 "mission {:2}: {}  {:5.1f} s of {:3.0f} s ({:3.0f} %)  shots {:3}  hits {:3}  headshots {:2}  "
                 "coins {:5}  {}  events: {}",
                 r.mission, r.won ? "won " : "LOST", r.secondsUsed, r.limit, share, r.tally.shots, r.tally.hits,
                 r.tally.headshots, r.coins, r.weapon, r.tally.events.empty() ? "none" : r.tally.events)
          << std::endl;
}

void AutoplayDirector::leaveResult() {
    const MissionResult& last = results_.back();
    // A campaign ends at its first lost mission, so later ones get no result at all.
    if (!campaign_ || !last.won || last.mission >= kMissions) {
        phase_ = Phase::Done;
        return;
    }
    // Home to the store when the coins now buy a better weapon; else Next.
    bool better = false;
    std::string equipped = equippedWeapon(world());
    // Relies on kPreferredWeapons being ordered best first: the search stops at the equipped
    // weapon, so only better ones are considered. One counts when its price is known, the coins
    // cover it and it is not owned yet.
    for (const char* weapon : kPreferredWeapons) {
        if (weapon == equipped) break;
        for (std::size_t i = 0; i < std::size(game::prefs::kWeaponNames); ++i)
            if (game::prefs::kWeaponNames[i] == weapon && i < prices_.size() && prices_[i] <= last.coins &&
                game::prefs::read(world().prefs(), game::prefs::weaponOwned(weapon)) != 1)
                better = true;
    }
    if (!tap({better ? "HomeButton" : "NextButton"})) return;
    phase_ = better ? Phase::Menu : Phase::Loading;
    wait_ = kFramesBetweenTaps;
}

}  // namespace autoplay
