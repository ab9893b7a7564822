// FPSPlayer's mission outcome: the completion and failure screens, progress
// and bonus on a first completion, and the freeze that follows both.

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/label.h"
#include "game/ads/ads_manager.h"
#include "game/menus/main_menue.h"
#include "game/player/fps_player.h"
#include "game/progress/coins.h"
#include "game/progress/pref_keys.h"
#include "kit/hud/label_text.h"

namespace game {

namespace {
bool shown(const engine::Ref<engine::SceneObject>& panel) {
    auto* p = panel.get();
    return p && p->activeInHierarchy();
}
void show(const engine::Ref<engine::SceneObject>& panel) {
    if (auto* p = panel.get()) p->setActive(true);
}
}  // namespace

void FPSPlayer::MissionCompleteFunc() {
    if (shown(MissionCompletePanel)) return;
    stopMusic();
    show(MissionCompletePanel);
    currentLevelText();

    engine::PreferenceStore& store = world().prefs();
    int completed = prefs::read(store, prefs::LevelCompletes);
    if (MainMenue::LevelNo == completed + 1) {
        WinMissions = completed + 1;
        prefs::write(store, prefs::LevelCompletes, WinMissions);
        prefs::write(store, prefs::PlayerCoins, addCoins(prefs::read(store, prefs::PlayerCoins), kCompletionBonus));
        // The running balance takes the bonus too, or the next kill's write would drop it.
        PlayerCoins = addCoins(PlayerCoins, kCompletionBonus);
        kit::setNumber(PlayerCoinsText.get(), PlayerCoins);
    }
    scheduleTimeStop();
}

void FPSPlayer::GameOverFunc() {
    stopMusic();
    if (!shown(GameOverPanelInstace)) {
        currentLevelText();
        if (auto* ads = AdsManager::Instance(world())) {
            ads->ShowBannerAtBottom();
            ads->ShowInterstitialOrKestroAd();
        }
    }
    show(GameOverPanelInstace);
    scheduleTimeStop();
}

void FPSPlayer::TimeStop() {
    world().clock().timeScale = 0.0f;
}

void FPSPlayer::scheduleTimeStop() {
    // Failure is raised on every frame while the countdown sits at zero; one
    // pending freeze does what a pile of them would.
    if (!isCallPending("TimeStop")) callLater("TimeStop", kTimeStopDelay);
}

void FPSPlayer::stopMusic() {
    if (!SoundMusicAudioSource.empty())
        if (auto* music = SoundMusicAudioSource[0].get()) music->stop();
}

void FPSPlayer::currentLevelText() {
    kit::setNumber(PauseLevelNo.get(), MainMenue::LevelNo);
    kit::setNumber(FailLevelNo.get(), MainMenue::LevelNo);
    kit::setNumber(completeLevelNo.get(), MainMenue::LevelNo);
}

void FPSPlayer::headshotCount() {
    for (auto& label : headshotText) kit::setNumber(label.get(), headshot_Count);
}

}  // namespace game
