/*
 * Keeps one banner, one interstitial and one rewarded ad requested from the ad network.
 * InitializeAdnet() stores the unit ids and asks for all three; each request creates the ad
 * object, attaches handlers that lead back here, and only then loads it with the shared targeting.
 * The Show methods act on whatever object is current, and the events that come back are written to
 * the log.
 */
#include "game/ads/adnet_script.h"

#include "engine/log/log.h"

namespace game {

// Splits the combined enum into the separate size and position the network takes: SmartBannerTop
// becomes SmartBanner with Top.
BannerPlacement bannerPlacement(BannerSizeAndPosition value) {
    using B = BannerSizeAndPosition;
    switch (value) {
        case B::BannerTopCenter:
            return {AdSize::Standard, AdPosition::Top};
        case B::BannerTopRight:
            return {AdSize::Standard, AdPosition::TopRight};
        case B::BannerTopLeft:
            return {AdSize::Standard, AdPosition::TopLeft};
        case B::SmartBannerTop:
            return {AdSize::SmartBanner, AdPosition::Top};
        case B::BannerBottomCenter:
            return {AdSize::Standard, AdPosition::Bottom};
        case B::BannerBottomRight:
            return {AdSize::Standard, AdPosition::BottomRight};
        case B::BannerBottomLeft:
            return {AdSize::Standard, AdPosition::BottomLeft};
        case B::SmartBannerBottom:
            return {AdSize::SmartBanner, AdPosition::Bottom};
    }
    // Reached only by a value outside the enum, as each case above returns.
    return {};
}

AdRequest AdnetScript::CreateAdRequest() {
    // A fresh builder each time, because Build() moves its request out. The call order is visible
    // in the result: these calls leave eight entries in steps, from the first test device to
    // "build".
    return AdRequestBuilder()
        .AddTestDevice("SIMULATOR")
        .AddTestDevice("0123456789ABCDEF0123456789ABCDEF")
        .AddKeyword("game")
        .SetGender(AdGender::Male)
        .SetBirthday(1985, 1, 1)
        .TagForChildDirectedTreatment(false)
        .AddExtra("color_bg", "9B30FF")
        .Build();
}

void AdnetScript::InitializeAdnet(const std::string& bannerUnitId, const std::string& interstitialUnitId,
                                  const std::string& rewardedVideoId, BannerSizeAndPosition bannerTy) {
    // Stored first, because the three requests below read their ids and the banner type from these
    // members.
    bannerId_ = bannerUnitId;
    interstitialId_ = interstitialUnitId;
    adnetRewardedVideoId_ = rewardedVideoId;
    bannerType_ = bannerTy;
    RequestBanner();
    RequestInterstitial();
    CreateAndLoadRewardedAd();
}

void AdnetScript::RequestBanner() {
    // Releases the old banner before its replacement is created; on the first request there is
    // none.
    if (bannerView_) bannerView_->Destroy();
    // Placement is fixed when the view is created, so a change of size or position needs a whole
    // new view.
    BannerPlacement place = bannerPlacement(bannerType_);
    bannerView_ = network_.CreateBannerView(bannerId_, place.size, place.position);
    AdEvents& e = bannerView_->events;
    // Handlers are attached before LoadAd(), so a result reported during that call is not lost.
    // They capture this, so the script must outlive any ad that can still raise events.
    e.loaded = [this] { HandleAdLoaded(); };
    e.failedToLoad = [this](const std::string& m) { HandleAdFailedToLoad(m); };
    e.opening = [this] { HandleAdOpened(); };
    e.closed = [this] { HandleAdClosed(); };
    e.leftApplication = [this] { HandleAdLeftApplication(); };
    bannerView_->LoadAd(CreateAdRequest());
}

void AdnetScript::RequestInterstitial() {
    if (interstitial_) interstitial_->Destroy();
    interstitial_ = network_.CreateInterstitial(interstitialId_);
    AdEvents& e = interstitial_->events;
    // Attached before loading, as for the banner, but to separate handlers so the log tells the
    // two kinds of ad apart.
    e.loaded = [this] { HandleInterstitialLoaded(); };
    e.failedToLoad = [this](const std::string& m) { HandleInterstitialFailedToLoad(m); };
    e.opening = [this] { HandleInterstitialOpened(); };
    e.closed = [this] { HandleInterstitialClosed(); };
    e.leftApplication = [this] { HandleInterstitialLeftApplication(); };
    interstitial_->LoadAd(CreateAdRequest());
}

void AdnetScript::CreateAndLoadRewardedAd() {
    // The previous one is dropped, not destroyed: one still on screen plays to its end.
    rewardedAd_ = network_.CreateRewardedAd(adnetRewardedVideoId_);
    RewardedAdEvents& e = rewardedAd_->events;
    // Handlers belong to one ad object, so each new rewarded ad needs the full set again.
    e.loaded = [this] { HandleRewardedAdLoaded(); };
    e.failedToLoad = [this](const std::string& m) { HandleRewardedAdFailedToLoad(m); };
    e.opening = [this] { HandleRewardedAdOpening(); };
    e.failedToShow = [this](const std::string& m) { HandleRewardedAdFailedToShow(m); };
    e.earnedReward = [this](const std::string& type, double amount) { HandleUserEarnedReward(type, amount); };
    e.closed = [this] { HandleRewardedAdClosed(); };
    rewardedAd_->LoadAd(CreateAdRequest());
}

void AdnetScript::ShowBanner() {
    // Does nothing until a banner has been requested; the same holds for hiding.
    if (bannerView_) bannerView_->Show();
}

void AdnetScript::HideBanner() {
    if (bannerView_) bannerView_->Hide();
}

void AdnetScript::ShowBannerAtBottomCenter() {
    // The type is remembered, so later banner requests keep this placement until another method or
    // InitializeAdnet() changes it. The request also uses the stored unit id, so InitializeAdnet()
    // has to come first.
    bannerType_ = BannerSizeAndPosition::BannerBottomCenter;
    RequestBanner();
}

void AdnetScript::ShowBannerAtTopCenter() {
    bannerType_ = BannerSizeAndPosition::BannerTopCenter;
    RequestBanner();
}

void AdnetScript::ShowSmartBannerAtTop() {
    // Unlike the standard banner, which is 320 x 50 dp, this one spans the safe width.
    bannerType_ = BannerSizeAndPosition::SmartBannerTop;
    RequestBanner();
}

void AdnetScript::ShowSmartBannerAtBottom() {
    bannerType_ = BannerSizeAndPosition::SmartBannerBottom;
    RequestBanner();
}

bool AdnetScript::IsInterstitialLoaded() const {
    // The pointer is tested first, so asking before the first request gives false.
    return interstitial_ && interstitial_->IsLoaded();
}

bool AdnetScript::IsAdnetRewardedVideoLoaded() const {
    return rewardedAd_ && rewardedAd_->IsLoaded();
}

void AdnetScript::ShowInterstitial() {
    // Covers both no interstitial and one still loading or failed; the call then only logs and
    // nothing is queued for later.
    if (!IsInterstitialLoaded()) {
        engine::log::info("Interstitial is not ready yet");
        return;
    }
    interstitial_->Show();
    RequestInterstitial();
}

void AdnetScript::ShowRewardedAd() {
    // Also stops the call before any ad exists, so the pointer used below is never null.
    if (!IsAdnetRewardedVideoLoaded()) {
        engine::log::info("Rewarded ad is not ready yet");
        return;
    }
    rewardedAd_->Show();
    // Starts loading the next ad at once. From here IsAdnetRewardedVideoLoaded() speaks of the new
    // ad, not the one just shown, and may be false until it has loaded.
    CreateAndLoadRewardedAd();
}

void AdnetScript::HandleAdLoaded() {
    engine::log::info("HandleAdLoaded event received");
}
void AdnetScript::HandleAdFailedToLoad(const std::string& message) {
    // The logged name differs from the method's, so search the log for HandleFailedToReceiveAd.
    engine::log::info("HandleFailedToReceiveAd event received with message: {}", message);
}
void AdnetScript::HandleAdOpened() {
    engine::log::info("HandleAdOpened event received");
}
void AdnetScript::HandleAdClosed() {
    engine::log::info("HandleAdClosed event received");
}
void AdnetScript::HandleAdLeftApplication() {
    engine::log::info("HandleAdLeftApplication event received");
}

void AdnetScript::HandleInterstitialLoaded() {
    engine::log::info("HandleInterstitialLoaded event received");
}
void AdnetScript::HandleInterstitialFailedToLoad(const std::string& message) {
    // The message comes from the network back end and is logged unchanged.
    engine::log::info("HandleInterstitialFailedToLoad event received with message: {}", message);
}
void AdnetScript::HandleInterstitialOpened() {
    engine::log::info("HandleInterstitialOpened event received");
}
void AdnetScript::HandleInterstitialClosed() {
    engine::log::info("HandleInterstitialClosed event received");
}
void AdnetScript::HandleInterstitialLeftApplication() {
    engine::log::info("HandleInterstitialLeftApplication event received");
}

void AdnetScript::HandleRewardedAdLoaded() {
    engine::log::info("HandleRewardedAdLoaded event received");
}
void AdnetScript::HandleRewardedAdFailedToLoad(const std::string& message) {
    engine::log::info("HandleRewardedAdFailedToLoad event received with message: {}", message);
}
void AdnetScript::HandleRewardedAdOpening() {
    engine::log::info("HandleRewardedAdOpening event received");
}
void AdnetScript::HandleRewardedAdFailedToShow(const std::string& message) {
    // Concerns showing, not loading: the ad may have loaded well before this event.
    engine::log::info("HandleRewardedAdFailedToShow event received with message: {}", message);
}
void AdnetScript::HandleUserEarnedReward(const std::string& type, double amount) {
    // The amount is logged before the type, the reverse of the parameters: ("coins", 10) reads
    // "for 10 coins". The logged name also differs from the method's.
    engine::log::info("HandleRewardedAdRewarded event received for {} {}", amount, type);
}
void AdnetScript::HandleRewardedAdClosed() {
    engine::log::info("HandleRewardedAdClosed event received");
}

}  // namespace game
