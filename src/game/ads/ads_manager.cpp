#include "game/ads/ads_manager.h"

#include "engine/core/world.h"
#include "engine/log/log.h"

namespace game {

AdsManager* AdsManager::Instance(engine::World& world) { return world.findComponent<AdsManager>(); }

void AdsManager::awake() {
    AdsManager* first = world().findComponent<AdsManager>(true);
    if (first && first != this) {
        world().destroy(object());
        return;
    }
    world().keepOnLoad(object());
}

namespace {
// Numbered, so a log shows how often each placement was asked for.
void logRequest(const char* operation, int& count) { engine::log::info("AdsManager: {} #{}", operation, ++count); }
}  // namespace

void AdsManager::ShowBannerAtBottom() { logRequest("ShowBannerAtBottom", requests_.bannerAtBottom); }
void AdsManager::HideBanner() { logRequest("HideBanner", requests_.hideBanner); }
void AdsManager::ShowInterstitialOrKestroAd() { logRequest("ShowInterstitialOrKestroAd", requests_.interstitialFirst); }
void AdsManager::ShowKestroOrInterstitialAd() { logRequest("ShowKestroOrInterstitialAd", requests_.videoFirst); }

void AdsManager::describe(engine::Describe<AdsManager>& d) {
    d.method("ShowBannerAtBottom", &AdsManager::ShowBannerAtBottom);
    d.method("HideBanner", &AdsManager::HideBanner);
    d.method("ShowInterstitialOrKestroAd", &AdsManager::ShowInterstitialOrKestroAd);
    d.method("ShowKestroOrInterstitialAd", &AdsManager::ShowKestroOrInterstitialAd);
}

}  // namespace game
