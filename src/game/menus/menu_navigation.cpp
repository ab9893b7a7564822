// MainMenue's navigation between panels, the quit dialog, the loading of the
// level, the links and the rewarded video.

#include "engine/core/routine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/math/rounding.h"
#include "engine/prefs/preference_store.h"
#include "engine/system/links.h"
#include "engine/system/quit.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "game/ads/ads_manager.h"
#include "game/menus/main_menue.h"
#include "game/menus/menu_panels.h"
#include "game/menus/scene_indices.h"
#include "game/progress/pref_keys.h"

#include <algorithm>

namespace game {

using menus::setShown;
using menus::shown;

namespace {
constexpr float kLoadedAt = 0.9f;  // a background load reports 0.9 once its data is ready

// The result can be null, so each caller tests it before asking for an ad.
AdsManager* ads(engine::World& world) {
    return AdsManager::Instance(world);
}
}  // namespace

// The string names the button that was pressed, and each branch shows the next panel and hides the
// one left behind. The path runs from the main panel to the vault, then the level list, then
// loading; the store also leads to the level list. An unknown name only plays the click.
void MainMenue::PlayFunc(std::string Index) {
    click();
    if (Index == "MainPanelPlay") {
        world().clock().timeScale = 1.0f;
        setShown(VaultPanel, true);
        setShown(MainPanel, false);
    } else if (Index == "StorePanelPlay") {
        setShown(LevelManagerPanel, true);
        setShown(StorePanel, false);
    } else if (Index == "VaultPanelPlay") {
        setShown(LevelManagerPanel, true);
        setShown(StorePanel, false);
        setShown(VaultPanel, false);
        world().clock().timeScale = 1.0f;
    } else if (Index == "LevelManagerPanelPlay") {
        setShown(LoadingPanel, true);
        // Puts the bar at 0 % before the panel's first frame, so no earlier progress shows.
        showLoadProgress(0.0f);
        startRoutine("loadingSequence", loadingSequence());
        setShown(LevelManagerPanel, false);
        world().clock().timeScale = 1.0f;
        engine::PreferenceStore& store = world().prefs();
        // The level applies the saved sensitivity directly to the camera look, and 0 would leave
        // the view unable to turn. This write comes in time because loadingSequence waits a frame
        // before it requests the level.
        if (prefs::read(store, prefs::GameSensitivityFinal) == 0.0f)
            prefs::write(store, prefs::GameSensitivityFinal, kDefaultSensitivity);
        if (auto* a = ads(world())) {
            a->HideBanner();
            a->ShowInterstitialOrKestroAd();
        }
    }
}

engine::Routine MainMenue::loadingSequence() {
    // Waiting one frame lets the loading panel appear before the load begins.
    co_await engine::nextFrame();
    std::shared_ptr<engine::AsyncLoad> load = world().scenes().loadAsync(kLevelScene);
    if (!load) co_return;
    // One progress step per frame; the await hands control back to the engine, so the menu keeps
    // running during the load.
    while (!load->isDone()) {
        showLoadProgress(load->polledProgress());
        co_await engine::nextFrame();
    }
}

void MainMenue::showLoadProgress(float progress) {
    // Rescales so that the bar is full when the data is ready: 0.45 gives 0.5, 0.9 gives 1. The
    // clamp holds a final 1.0, which would come to about 1.11, at 1.
    float p = std::clamp(progress / kLoadedAt, 0.0f, 1.0f);
    if (auto* bar = Sliderbar.get()) bar->setValueWithoutNotify(p);
    if (auto* label = LoadingText.get()) {
        // The member string is cleared and refilled, so its storage can be reused from frame to
        // frame. A progress of 0.3 reads "33 %".
        loadingText_.clear();
        loadingText_ += std::to_string(engine::roundHalfEven(p * 100.0f));
        loadingText_ += " %";
        label->text = loadingText_;
    }
}

// The counterpart of PlayFunc: the string names the panel being left. The small notice panels just
// close, while the larger ones also bring back the panel before them.
void MainMenue::BackFunc(std::string Index) {
    click();
    if (Index == "LevelManagerBack") {
        setShown(VaultPanel, true);
        setShown(LevelManagerPanel, false);
        if (auto* a = ads(world())) a->ShowInterstitialOrKestroAd();
    } else if (Index == "SettingPanelBack") {
        // Settings close only if one of these panels is visible behind them, so closing never
        // leaves an empty screen.
        if (shown(LevelManagerPanel) || shown(MainPanel) || shown(StorePanel) || shown(VaultPanel))
            setShown(SettingPanel, false);
    } else if (Index == "VaultPanelBack") {
        setShown(VaultPanel, false);
        setShown(MainPanel, true);
        if (auto* a = ads(world())) a->ShowKestroOrInterstitialAd();
    } else if (Index == "DonotEnoughCoinsPanelBack") {
        setShown(DonotEnoughCoinsPanel, false);
    } else if (Index == "MainPanelBack") {
        setShown(MainPanel, true);
        setShown(VaultPanel, false);
    } else if (Index == "UnEquipedPanelBack") {
        setShown(UnEquipedPanel, false);
    } else if (Index == "StorePanelBack") {
        setShown(MainPanel, true);
        setShown(VaultPanel, false);
        // Left shown, the store would cover the main panel and Back would seem to do nothing.
        setShown(StorePanel, false);
        if (auto* a = ads(world())) a->ShowKestroOrInterstitialAd();
    }
}

void MainMenue::QuitFunc(int q) {
    click();
    // Saved before the switch so that the balance is stored before case 3 requests the quit; every
    // other code saves it too.
    prefs::write(world().prefs(), prefs::PlayerCoins, Coins);
    // Case 2 cancels and case 3 quits; the other handled codes open the dialog and differ in which
    // panel they hide. Cancelling returns to the main panel, even if the dialog was opened from
    // the vault or the level list.
    switch (q) {
        case 1:
            setShown(QuitPanel, true);
            setShown(MainPanel, false);
            break;
        case 2:
            setShown(QuitPanel, false);
            setShown(MainPanel, true);
            if (auto* a = ads(world())) a->ShowKestroOrInterstitialAd();
            break;
        case 3:
            engine::requestQuit();
            break;
        case 4:
        case 7:
            setShown(QuitPanel, true);
            setShown(VaultPanel, false);
            break;
        case 5:
            setShown(QuitPanel, true);
            setShown(LevelManagerPanel, false);
            break;
        case 8:
            setShown(QuitPanel, true);
            setShown(SettingPanel, false);
            break;
        // Hides nothing, so the dialog lies over whatever is showing.
        case 9:
            setShown(QuitPanel, true);
            break;
        default:
            break;
    }
}

void MainMenue::StorePanelFunc(int Index) {
    click();
    // Codes 0 to 2 all open the store, and 2 also closes the settings it was reached from.
    // Anything else stops after the click.
    if (Index < 0 || Index > 2) return;
    setShown(StorePanel, true);
    if (Index == 2) setShown(SettingPanel, false);
    // The store opens on the weapon it names, so Buy charges for the weapon shown.
    refreshStore();
}

void MainMenue::SettingPanelFunc() {
    // Settings open only over one of these four panels, the same four that BackFunc checks before
    // closing them. A panel added to one list belongs in the other.
    for (const auto* panel : {&MainPanel, &StorePanel, &LevelManagerPanel, &VaultPanel}) {
        if (!shown(*panel)) continue;
        click();
        setShown(SettingPanel, true);
    }
    if (auto* a = ads(world())) a->ShowInterstitialOrKestroAd();
}

void MainMenue::RateUsFunc() {
    engine::openExternalLink(appStoreLink, world().headless());
    click();
}

void MainMenue::GamePromtionsFunc() {
    click();
    engine::openExternalLink(developerLink, world().headless());
}

void MainMenue::AdvertismentButton(std::string URL) {
    engine::openExternalLink(URL, world().headless());
}

// Tries one video source, then the other. With no manager or nothing ready, the error panel
// appears and the early return skips the payment.
void MainMenue::ShowKestroVideoAsRewarded() {
    click();
    AdsManager* a = ads(world());
    if (a && a->IsKestroReady()) {
        a->ShowKestroRewardedAd();
    } else if (a && a->IsAdnetRewardedVideoLoaded()) {
        a->ShowAdnetRewardedVideoAd();
    } else {
        setShown(NetworkError, true);
        return;
    }
    // Paid on the request, whatever the video's outcome.
    Coins += kRewardedVideoCoins;
    // Has to follow the addition, since it both shows and saves the new balance: 200 coins become
    // 300 in the labels and in the store.
    CoinsTextFunc();
}

void MainMenue::OkNetworkErroFunc() {
    click();
    setShown(NetworkError, false);
}

}  // namespace game
