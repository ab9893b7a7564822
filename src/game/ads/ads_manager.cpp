/*
 * Keeps one registered manager per world and passes the game's ad calls on to two networks.
 * Banner, interstitial and Adnet rewarded calls go through adnet_, which stays null until start()
 * has run InitAdnet(), so earlier calls are counted and logged but show nothing. Kestro calls look
 * up the video network on the manager's own object each time, and their results come back to
 * HandleShowResult(), which only logs them.
 */
#include "game/ads/ads_manager.h"

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/ads/ad_backend.h"

namespace game {

// Scans every object and returns a registered manager at once; otherwise it registers the first
// live one it met. That makes this lookup a write: it can register a manager whose awake() has not
// run yet. Returns null when the world holds no live manager.
AdsManager* AdsManager::Instance(engine::World& world) {
    AdsManager* first = nullptr;
    for (const auto& o : world.objects()) {
        auto* m = o->getComponent<AdsManager>();
        if (!m || m->destroyPending()) continue;
        if (m->registered_) return m;
        if (!first) first = m;
    }
    if (first) {
        first->registered_ = true;
        // The root is what gets kept, so a manager nested under other objects persists together
        // with its parents.
        world.keepOnLoad(first->object().root());
    }
    return first;
}

void AdsManager::awake() {
    for (const auto& o : world().objects()) {
        auto* m = o->getComponent<AdsManager>();
        // The test against this matters because Instance() may already have registered this very
        // manager, which must not then destroy itself as a duplicate.
        if (m && m != this && m->registered_ && !m->destroyPending()) {
            // The menu was loaded again: the first manager keeps serving.
            world().destroy(object());
            // Leaving here keeps registered_ false, so retired() is true and start() sets up no
            // ads for the duplicate.
            return;
        }
    }
    registered_ = true;
    world().keepOnLoad(object().root());
}

void AdsManager::start() {
    if (retired()) return;
    InitAdnet(bannerId, interstitialId, adnetRewardedVideoId);
    if (VideoAds* video = videoAds(); video && video->IsSupported()) video->Initialize(androidGameId, kestroTestAds);
}

void AdsManager::onDestroy() {
    registered_ = false;
    // Calls arriving after this point find no client and do nothing; ownedClient_ itself is freed
    // with the component.
    adnet_ = nullptr;
}

VideoAds* AdsManager::videoAds() const {
    auto* backend = object().getComponent<AdBackend>();
    return backend ? &backend->video() : nullptr;
}

// Takes one of the runs_ counters by reference and raises it before writing, so the first run logs
// #1. Callers log before they look for a network, so the number counts requests, not ads shown.
void AdsManager::logRun(const char* operation, int& count) {
    engine::log::info("AdsManager: {} #{}", operation, ++count);
}

// The banner and interstitial ids are read from the fields; of the arguments only the rewarded id
// is used.
void AdsManager::InitAdnet(std::string /*banID*/, std::string /*interID*/, std::string rewardedVideo) {
    logRun("InitAdnet", runs_.initAdnet);
    // The client is built once and reused, so a repeated call initializes the same object again.
    // It keeps a reference to the backend's network, which therefore has to outlive it.
    if (!ownedClient_) {
        auto* backend = object().getComponent<AdBackend>();
        if (!backend) {
            engine::log::error("AdsManager: the object \"{}\" has no ad network to serve its ads", object().name());
            // adnet_ is still null on this path when no client was ever made, so the Show calls
            // stay without effect and the readiness queries answer false.
            return;
        }
        ownedClient_ = std::make_unique<AdnetScript>(backend->network());
    }
    adnet_ = ownedClient_.get();
    adnet_->InitializeAdnet(bannerId, interstitialId, rewardedVideo, bannerSizePos);
}

void AdsManager::ShowBanner() {
    logRun("ShowBanner", runs_.showBanner);
    if (adnet_) adnet_->ShowBanner();
}

void AdsManager::ShowBannerAtBottom() {
    logRun("ShowBannerAtBottom", runs_.bannerAtBottom);
    if (adnet_) adnet_->ShowBannerAtBottomCenter();
}

void AdsManager::ShowBannerAtTop() {
    logRun("ShowBannerAtTop", runs_.bannerAtTop);
    if (adnet_) adnet_->ShowBannerAtTopCenter();
}

void AdsManager::ShowSmartBannerAtTop() {
    logRun("ShowSmartBannerAtTop", runs_.smartTop);
    if (adnet_) adnet_->ShowSmartBannerAtTop();
}

void AdsManager::ShowSmartBannerAtBottom() {
    logRun("ShowSmartBannerAtBottom", runs_.smartBottom);
    if (adnet_) adnet_->ShowSmartBannerAtBottom();
}

void AdsManager::HideBanner() {
    logRun("HideBanner", runs_.hideBanner);
    if (adnet_) adnet_->HideBanner();
}

void AdsManager::ShowInterstitialAd() {
    logRun("ShowInterstitialAd", runs_.interstitial);
    if (adnet_) adnet_->ShowInterstitial();
}

void AdsManager::ShowAdnetRewardedVideoAd() {
    logRun("ShowAdnetRewardedVideoAd", runs_.adnetRewarded);
    if (adnet_) adnet_->ShowRewardedAd();
}

void AdsManager::ShowKestroAd() {
    logRun("ShowKestroAd", runs_.kestro);
    // The result may come many frames later and the lambda holds a plain this, so the manager has
    // to be alive when it arrives.
    if (VideoAds* video = videoAds()) video->Show(placementId, [this](ShowResult r) { HandleShowResult(r); });
}

void AdsManager::ShowKestroRewardedAd() {
    logRun("ShowKestroRewardedAd", runs_.kestroRewarded);
    if (VideoAds* video = videoAds())
        video->Show(rewardedVideoPlacementId, [this](ShowResult r) { HandleShowRewardedResult(r); });
}

// Falls back to the interstitial without asking whether one is loaded. The inner call logs too: a
// first run with a ready video writes ShowKestroOrInterstitialAd #1 and then ShowKestroAd #1.
void AdsManager::ShowKestroOrInterstitialAd() {
    logRun("ShowKestroOrInterstitialAd", runs_.videoFirst);
    if (IsKestroReady())
        ShowKestroAd();
    else
        ShowInterstitialAd();
}

// Unlike the video-first order, both sides are checked here, so nothing is shown when neither ad
// is ready.
void AdsManager::ShowInterstitialOrKestroAd() {
    logRun("ShowInterstitialOrKestroAd", runs_.interstitialFirst);
    if (IsInterstitialLoaded())
        ShowInterstitialAd();
    else if (IsKestroReady())
        ShowKestroAd();
}

bool AdsManager::IsKestroReady() const {
    VideoAds* video = videoAds();
    return video && video->IsReady();
}

bool AdsManager::IsInterstitialLoaded() const {
    return adnet_ && adnet_->IsInterstitialLoaded();
}

bool AdsManager::IsAdnetRewardedVideoLoaded() const {
    return adnet_ && adnet_->IsAdnetRewardedVideoLoaded();
}

void AdsManager::HandleShowResult(ShowResult result) {
    switch (result) {
        case ShowResult::Failed:
            engine::log::error("Video failed to show");
            break;
        case ShowResult::Skipped:
            engine::log::warning("Video was skipped - Do NOT reward the player");
            break;
        case ShowResult::Finished:
            engine::log::info("Video completed - Offer a reward to the player");
            break;
    }
}

// Identical by design: neither handler grants anything.
void AdsManager::HandleShowRewardedResult(ShowResult result) {
    HandleShowResult(result);
}

// Each string is the name its member is registered under, so renaming a C++ member does not change
// it. placementId is private yet listed here with the public settings.
void AdsManager::describe(engine::Describe<AdsManager>& d) {
    d.field("bannerSizePos", &AdsManager::bannerSizePos);
    d.field("bannerId", &AdsManager::bannerId);
    d.field("interstitialId", &AdsManager::interstitialId);
    d.field("adnetRewardedVideoId", &AdsManager::adnetRewardedVideoId);
    d.field("androidGameId", &AdsManager::androidGameId);
    d.field("kestroTestAds", &AdsManager::kestroTestAds);
    d.field("rewardedVideoPlacementId", &AdsManager::rewardedVideoPlacementId);
    d.field("placementId", &AdsManager::placementId);
    d.method("InitAdnet", &AdsManager::InitAdnet);
    d.method("ShowBanner", &AdsManager::ShowBanner);
    d.method("ShowBannerAtBottom", &AdsManager::ShowBannerAtBottom);
    d.method("ShowBannerAtTop", &AdsManager::ShowBannerAtTop);
    d.method("ShowSmartBannerAtTop", &AdsManager::ShowSmartBannerAtTop);
    d.method("ShowSmartBannerAtBottom", &AdsManager::ShowSmartBannerAtBottom);
    d.method("HideBanner", &AdsManager::HideBanner);
    d.method("ShowInterstitialAd", &AdsManager::ShowInterstitialAd);
    d.method("ShowAdnetRewardedVideoAd", &AdsManager::ShowAdnetRewardedVideoAd);
    d.method("ShowKestroAd", &AdsManager::ShowKestroAd);
    d.method("ShowKestroRewardedAd", &AdsManager::ShowKestroRewardedAd);
    d.method("ShowKestroOrInterstitialAd", &AdsManager::ShowKestroOrInterstitialAd);
    d.method("ShowInterstitialOrKestroAd", &AdsManager::ShowInterstitialOrKestroAd);
    d.method("IsKestroReady", &AdsManager::IsKestroReady);
    d.method("IsInterstitialLoaded", &AdsManager::IsInterstitialLoaded);
    d.method("IsAdnetRewardedVideoLoaded", &AdsManager::IsAdnetRewardedVideoLoaded);
    d.method("HandleShowResult", &AdsManager::HandleShowResult);
    d.method("HandleShowRewardedResult", &AdsManager::HandleShowRewardedResult);
}

}  // namespace game
