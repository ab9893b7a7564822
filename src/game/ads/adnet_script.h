#pragma once
// The client of the banner, interstitial and rewarded-ad network: one banner
// view, one interstitial and one rewarded ad, each load carrying the same
// request, the next interstitial or rewarded ad loaded as soon as one is
// shown, and every network event written to the log. A free object, owned
// by the ad manager for the whole run.

#include "game/ads/ad_network.h"
#include "game/ads/banner_placement.h"

#include <memory>
#include <string>

namespace game {

class AdnetScript {
public:
    explicit AdnetScript(AdNetwork& network) : network_(network) {}

    void InitializeAdnet(const std::string& bannerUnitId, const std::string& interstitialUnitId,
                         const std::string& rewardedVideoId, BannerSizeAndPosition bannerTy);
    void RequestBanner();
    void RequestInterstitial();
    void CreateAndLoadRewardedAd();

    void ShowBanner();
    void HideBanner();
    void ShowBannerAtBottomCenter();
    void ShowBannerAtTopCenter();
    void ShowSmartBannerAtTop();
    void ShowSmartBannerAtBottom();

    bool IsInterstitialLoaded() const;
    bool IsAdnetRewardedVideoLoaded() const;
    void ShowInterstitial();
    void ShowRewardedAd();

    // Banner events.
    void HandleAdLoaded();
    void HandleAdFailedToLoad(const std::string& message);
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLeftApplication();
    // Interstitial events.
    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const std::string& message);
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();
    // Rewarded-ad events.
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const std::string& message);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const std::string& message);
    void HandleUserEarnedReward(const std::string& type, double amount);
    void HandleRewardedAdClosed();

    BannerSizeAndPosition bannerType() const { return bannerType_; }
    BannerView* bannerView() const { return bannerView_.get(); }

private:
    static AdRequest CreateAdRequest();

    AdNetwork& network_;
    std::string bannerId_ = "house-banner-sample";
    std::string interstitialId_ = "house-interstitial-sample";
    std::string adnetRewardedVideoId_ = "house-rewarded-sample";
    std::unique_ptr<BannerView> bannerView_;
    std::unique_ptr<InterstitialAd> interstitial_;
    BannerSizeAndPosition bannerType_ = BannerSizeAndPosition::BannerTopCenter;
    std::unique_ptr<RewardedAd> rewardedAd_;
};

}  // namespace game
