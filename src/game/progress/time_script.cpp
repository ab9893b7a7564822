/*
 * Runs the countdown and writes its numbers to the labels of the level and its result screens.
 * start records the full limit, then update calls Execution, which takes the frame's time off the
 * mission's entry in totalTime, reads kills from the player and coins from the preference store,
 * and hands them to the writers. The totalTime entry starts as the limit and becomes the time
 * left, so ExtraWork, which reads the same entry, sees the current value.
 */
#include "game/progress/time_script.h"

#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/label.h"
#include "game/menus/main_menue.h"
#include "game/player/fps_player.h"
#include "game/progress/clock_format.h"
#include "game/progress/mission_catalogue.h"
#include "game/progress/pref_keys.h"
#include "kit/hud/label_text.h"

namespace game {

namespace {
bool shown(const engine::Ref<engine::SceneObject>& panel) {
    auto* p = panel.get();
    return p && p->activeInHierarchy();
}

// Positions in ShowTime, Killed and CoinsText, so the values must match the order in which those
// lists are filled.
enum Screen : std::size_t { kFailure = 0, kCompletion = 1, kPause = 2 };
}  // namespace

// A list too short for the screen index gives null instead of a read past its end.
engine::Label* TimeScript::at(const std::vector<engine::Ref<engine::Label>>& labels, std::size_t index) {
    return index < labels.size() ? labels[index].get() : nullptr;
}

FPSPlayer* TimeScript::findPlayer() {
    // Kept between frames; looked up again only once the player is gone.
    if (!player_) {
        // If the search fails, Execution returns before taking time off, so the countdown waits
        // and the search repeats on the next call.
        engine::SceneObject* object = world().find("FPS Player");
        player_ = object ? object->getComponent<FPSPlayer>() : nullptr;
    }
    return player_.get();
}

void TimeScript::start() {
    const float* limit = missionEntry(totalTime, MainMenue::LevelNo);
    // Must be read before the first Execution, which lowers the same entry. TimePlayed is measured
    // from it: a limit of 120 with 90 left gives 30.
    initailtime = limit ? *limit : 0.0f;
    timeElapsed = 0.0f;
}

void TimeScript::update() {
    if (shown(failPanel) && shown(completePanel)) return;
    Execution();
}

void TimeScript::Execution() {
    int n = MainMenue::LevelNo;
    float* left = missionEntry(totalTime, n);
    FPSPlayer* player = findPlayer();
    if (!left || !player) return;

    float dt = time().deltaTime;
    *left -= dt;
    // Time left never shows below zero: the clock format would turn the
    // frame that crosses zero into "-1:00".
    if (*left < 0.0f) *left = 0.0f;
    timeElapsed += dt;
    UpdateLevelTimer(*left);
    TimePlayed = initailtime - *left;
    const int* killed = missionEntry(player->KilledEnemies, n);
    Result = killed ? *killed : 0;

    const engine::PreferenceStore& store = world().prefs();
    int coins = prefs::read(store, prefs::PlayerCoins);
    // The failure labels follow the game only while the player has hit points, so after death they
    // keep the last values written.
    if (player->hitPoints > 0.0f) {
        ShowFinalTimerAfterFailed(*left);
        writeNumber(at(Killed, kFailure), Result);
        writeNumber(at(CoinsText, kFailure), coins);
    }
    // The completion labels need a target entry that is not negative; a target of zero still
    // counts.
    const int* target = missionEntry(player->TotalEnemies, n);
    if (target && *target >= 0) {
        writeNumber(at(Killed, kCompletion), Result);
        ShowFinalTimerAfterWin(*left);
        writeNumber(at(CoinsText, kCompletion), coins);
    }
    // The failure labels are written before this, so when time runs out on a living player that
    // screen already has "0:00".
    if (*left <= 0.0f) {
        *left = 0.0f;
        // Called again on every frame at zero; the failure screen shows its ads once.
        player->GameOverFunc();
    }
    // While the player is paused, the pause labels keep the values from the last unpaused pass.
    if (!player->paused) {
        ShowFinalTimerPause(*left);
        writeNumber(at(Killed, kPause), Result);
        writeNumber(at(CoinsText, kPause), coins);
    }
    for (auto& label : TotalCoins) writeNumber(label.get(), coins);
    int completed = prefs::read(store, prefs::LevelCompletes);
    for (auto& label : MissionCompleteText) writeNumber(label.get(), completed);
}

void TimeScript::UpdateLevelTimer(float totalSeconds) {
    writeClock(timer.get(), totalSeconds, false);
}
void TimeScript::ShowFinalTimerAfterFailed(float TimePlays) {
    writeClock(at(ShowTime, kFailure), TimePlays, false);
}
// Only this clock drops signs; Execution passes no negative time, so that matters just for direct
// calls.
void TimeScript::ShowFinalTimerAfterWin(float TimePlays2) {
    writeClock(at(ShowTime, kCompletion), TimePlays2, true);
}
void TimeScript::ShowFinalTimerPause(float TimePlays3) {
    writeClock(at(ShowTime, kPause), TimePlays3, false);
}

void TimeScript::writeClock(engine::Label* label, float seconds, bool absolute) {
    if (!label) return;
    formatClock(seconds, absolute, text_);
    kit::setText(label, text_);
}

void TimeScript::writeNumber(engine::Label* label, long long value) {
    kit::setNumber(label, value);
}

void TimeScript::describe(engine::Describe<TimeScript>& d) {
    d.field("pausePanel", &TimeScript::pausePanel);
    d.field("failPanel", &TimeScript::failPanel);
    d.field("completePanel", &TimeScript::completePanel);
    d.field("totalTime", &TimeScript::totalTime);
    d.field("timer", &TimeScript::timer);
    d.field("CoinsText", &TimeScript::CoinsText);
    d.field("MissionCompleteText", &TimeScript::MissionCompleteText);
    d.field("TotalCoins", &TimeScript::TotalCoins);
    d.field("TimePlayed", &TimeScript::TimePlayed);
    d.field("ShowTime", &TimeScript::ShowTime);
    d.field("Killed", &TimeScript::Killed);
    d.method("Execution", &TimeScript::Execution);
    d.method("UpdateLevelTimer", &TimeScript::UpdateLevelTimer);
    d.method("ShowFinalTimerAfterFailed", &TimeScript::ShowFinalTimerAfterFailed);
    d.method("ShowFinalTimerAfterWin", &TimeScript::ShowFinalTimerAfterWin);
    d.method("ShowFinalTimerPause", &TimeScript::ShowFinalTimerPause);
}

}  // namespace game
