/*
 * Prepares the selected mission once in start, then rewrites its texts on each update while the
 * pause, completion or failure panel is visible. MainMenue::LevelNo picks the entry in the
 * per-mission arrays, while this component's own LevelNo holds the rule number. The panel methods
 * freeze and release the world clock through timeScale, and the time left is shared with
 * TimeScript through its totalTime.
 */
#include "game/progress/extra_work.h"

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/system/links.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/menus/main_menue.h"
#include "game/player/fps_player.h"
#include "game/progress/mission_catalogue.h"
#include "game/progress/time_script.h"
#include "kit/hud/label_text.h"

namespace game {

namespace {
bool shown(const engine::Ref<engine::SceneObject>& panel) {
    auto* p = panel.get();
    return p && p->activeInHierarchy();
}
}  // namespace

// Two steps can fail, no tagged object or no ExtraWork on it, and both give null, so callers must
// check.
ExtraWork* findMissionManager(engine::World& world) {
    engine::SceneObject* manager = world.findWithTag("ScriptManager");
    return manager ? manager->getComponent<ExtraWork>() : nullptr;
}

void ExtraWork::start() {
    int n = MainMenue::LevelNo;
    // A missing array entry and an empty reference are both skipped, so a mission without a setup
    // still gets its texts.
    if (auto* entry = missionEntry(levels, n); entry && entry->get()) {
        engine::SceneObject& setup = *entry->get();
        setup.setActive(true);
        // Shot rules judge a deer by its topmost object, so every deer must stand on its own.
        setup.transform().detachChildren();
    }
    auto* start = missionEntry(playerPositions, n);
    if (auto* p = player.get(); p && start && start->get())
        p->transform().setPosition(start->get()->transform().position());
    // Fills the labels once up front, since update does so only while one of the three panels is
    // showing.
    missionTextFunc();
    delaying = 1.0f;
}

void ExtraWork::update() {
    if (shown(pausePanel) || shown(completePanel) || shown(failePanel)) missionTextFunc();
}

void ExtraWork::missionTextFunc() {
    int n = MainMenue::LevelNo;
    const MissionTexts* texts = missionTexts(n);
    if (!texts) return;
    kit::setText(missionText.get(), texts->objective);
    int killed = 0;
    int target = 0;
    // Without a player, or with arrays too short for this mission, both counts stay 0 and the text
    // asks for 0 deers.
    if (auto* p = FPSPlayerInstance.get()) {
        if (const int* k = missionEntry(p->KilledEnemies, n)) killed = *k;
        if (const int* t = missionEntry(p->TotalEnemies, n)) target = *t;
    }
    formatRemainingText(killed, target, remainingText_);
    kit::setText(pausedObjectiveText.get(), remainingText_);
    kit::setText(failedObjectiveText.get(), texts->failure);
    kit::setText(completeObjectiveText.get(), texts->success);
}

void ExtraWork::PlayFunc() {
    world().clock().timeScale = 1.0f;
    if (auto* panel = MissionInfoPanel.get()) panel->setActive(false);
    if (auto* music = SoundMusicAudioClip.get()) music->play();
}

// Time scale 0 halts the countdown too, as it subtracts scaled time; MissionPlayFunc or PlayFunc
// sets the scale back to 1.
void ExtraWork::MissionStartFunc() {
    if (auto* panel = MissionPanel.get()) panel->setActive(true);
    world().clock().timeScale = 0.0f;
}

void ExtraWork::MissionPlayFunc() {
    if (auto* panel = MissionPanel.get()) panel->setActive(false);
    world().clock().timeScale = 1.0f;
}

// Does nothing while time remains, or when this object has no TimeScript or no time entry for the
// mission. Once time is up it damages the player, pins the entry at 0 and disables both the
// countdown and this component, which also ends the text refresh in update.
void ExtraWork::GameOverOnTimeFunc() {
    auto* countdown = object().getComponent<TimeScript>();
    if (!countdown) return;
    float* left = missionEntry(countdown->totalTime, MainMenue::LevelNo);
    if (!left || *left > 0.0f) return;
    if (auto* p = FPSPlayerInstance.get()) p->ApplyDamage(200.0f, engine::Ref<engine::SceneObject>(object()), false);
    *left = 0.0f;
    countdown->setEnabled(false);
    setEnabled(false);
}

void ExtraWork::AdvertismentButtonDuringGameplay(std::string URL) {
    engine::openExternalLink(URL, world().headless());
}

// The strings are separate from the C++ names: a member can be renamed without touching its
// string, but a changed string breaks whatever looks the member up by the old one.
void ExtraWork::describe(engine::Describe<ExtraWork>& d) {
    d.field("SoundMusicAudioClip", &ExtraWork::SoundMusicAudioClip);
    d.field("playerPositions", &ExtraWork::playerPositions);
    d.field("levels", &ExtraWork::levels);
    d.field("player", &ExtraWork::player);
    d.field("LevelNo", &ExtraWork::LevelNo);
    d.field("t", &ExtraWork::t);
    d.field("FPSPlayerInstance", &ExtraWork::FPSPlayerInstance);
    d.field("MissionPanel", &ExtraWork::MissionPanel);
    d.field("pausePanel", &ExtraWork::pausePanel);
    d.field("failePanel", &ExtraWork::failePanel);
    d.field("completePanel", &ExtraWork::completePanel);
    d.field("BloodParticle", &ExtraWork::BloodParticle);
    d.field("TimeInstance", &ExtraWork::TimeInstance);
    d.field("delaying", &ExtraWork::delaying);
    d.field("WarningPanel", &ExtraWork::WarningPanel);
    d.field("MissionInfoPanel", &ExtraWork::MissionInfoPanel);
    d.field("missionText", &ExtraWork::missionText);
    d.field("failedObjectiveText", &ExtraWork::failedObjectiveText);
    d.field("pausedObjectiveText", &ExtraWork::pausedObjectiveText);
    d.field("completeObjectiveText", &ExtraWork::completeObjectiveText);
    d.field("yesDestroyed", &ExtraWork::yesDestroyed);
    d.method("PlayFunc", &ExtraWork::PlayFunc);
    d.method("MissionStartFunc", &ExtraWork::MissionStartFunc);
    d.method("MissionPlayFunc", &ExtraWork::MissionPlayFunc);
    d.method("GameOverOnTimeFunc", &ExtraWork::GameOverOnTimeFunc);
    d.method("AdvertismentButtonDuringGameplay", &ExtraWork::AdvertismentButtonDuringGameplay);
}

}  // namespace game
