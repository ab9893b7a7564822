#pragma once
// The one place menus and level show ads through. The first manager (the
// menu's) stays for the whole run; it owns the banner network's client and
// drives the video network itself, both supplied by the AdBackend component
// on its object (the local network on desktops and in tests). Every placement
// operation writes "AdsManager: <operation> #<n>", n counting that
// operation's runs, so a log shows how often each was asked for.

#include "engine/core/describe.h"
#include "game/ads/adnet_script.h"
#include "game/ads/banner_placement.h"
#include "game/ads/video_ads.h"

#include <memory>
#include <string>

namespace engine {
class World;
}

namespace game {

class AdBackend;

class AdsManager : public engine::Component {
    DH_COMPONENT(AdsManager)
public:
    using BannerSizeAndPosition = game::BannerSizeAndPosition;

    BannerSizeAndPosition bannerSizePos = BannerSizeAndPosition::SmartBannerTop;
    std::string bannerId = "house-banner-sample";
    std::string interstitialId = "house-interstitial-sample";
    std::string adnetRewardedVideoId = "house-rewarded-sample";
    std::string androidGameId = "1234567";
    bool kestroTestAds = false;
    std::string rewardedVideoPlacementId;

    // The registered manager; when none is registered yet, the first one in
    // the loaded scenes becomes it and persists across scene loads.
    static AdsManager* Instance(engine::World& world);

    void InitAdnet(std::string banID, std::string interID, std::string rewardedVideo);
    void ShowBanner();
    void ShowBannerAtBottom();
    void ShowBannerAtTop();
    void ShowSmartBannerAtTop();
    void ShowSmartBannerAtBottom();
    void HideBanner();
    void ShowInterstitialAd();
    void ShowAdnetRewardedVideoAd();
    void ShowKestroAd();
    void ShowKestroRewardedAd();
    void ShowKestroOrInterstitialAd();
    void ShowInterstitialOrKestroAd();

    // Readiness, for the menu's rewarded-video button.
    bool IsKestroReady() const;
    bool IsInterstitialLoaded() const;
    bool IsAdnetRewardedVideoLoaded() const;

    AdnetScript* client() const { return adnet_; }
    bool isRegistered() const { return registered_; }

    void awake() override;
    void start() override;
    void onDestroy() override;

    static void describe(engine::Describe<AdsManager>& d);

private:
    void HandleShowResult(ShowResult result);
    void HandleShowRewardedResult(ShowResult result);
    void logRun(const char* operation, int& count);
    VideoAds* videoAds() const;
    bool retired() const { return !registered_ || destroyPending(); }

    AdnetScript* adnet_ = nullptr;
    std::unique_ptr<AdnetScript> ownedClient_;
    std::string placementId = "rewardedVideo";
    bool registered_ = false;

    struct Runs {
        int initAdnet = 0, showBanner = 0, bannerAtBottom = 0, bannerAtTop = 0, smartTop = 0, smartBottom = 0,
            hideBanner = 0, interstitial = 0, adnetRewarded = 0, kestro = 0, kestroRewarded = 0, videoFirst = 0,
            interstitialFirst = 0;
    } runs_;
};

}  // namespace game
