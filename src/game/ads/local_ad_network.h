#pragma once
// The local ad network: both ad networks served on this machine from the
// studio's own house creatives, with nothing leaving it. Loads complete after
// their latency on unscaled time (0.5 to 2.5 s), events arrive during this
// component's frame update, and only the identifiers named here are served.
//
//   mode "local"    every load of a served identifier fills (at `fill`)
//   mode "none"     nothing ever loads, nothing ever shows
//   mode "failing"  every load fails with a message
//
// The run decides the mode at the start (windowed "local", headless "none",
// or --ads); a script may set it before the manager's first frame.

#include "engine/core/describe.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_rect.h"
#include "game/ads/ad_backend.h"
#include "game/ads/ad_cards.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace game {

class LocalAd;

class LocalAdNetwork : public AdBackend, private AdNetwork, private VideoAds {
    DH_COMPONENT(LocalAdNetwork)
public:
    static constexpr float kMinimumLatency = 0.5f;
    static constexpr float kMaximumLatency = 2.5f;
    static constexpr float kInterstitialCloseAfter = 3.0f;
    static constexpr float kVideoSkipAfter = 5.0f;
    static constexpr float kVideoLength = 15.0f;
    static constexpr double kRewardAmount = 10.0;
    static constexpr const char* kRewardType = "coins";

    std::string mode = "local";
    float bannerLatency = 0.8f;
    float interstitialLatency = 1.2f;
    float rewardedLatency = 1.5f;
    float videoLatency = 2.0f;
    float fill = 1.0f;  // share of loads that fill, 0 to 1
    bool videoSupported = true;
    std::string bannerUnitId = "house-banner-sample";
    std::string interstitialUnitId = "house-interstitial-sample";
    std::string rewardedUnitId = "house-rewarded-sample";
    std::string videoGameId = "1234567";
    // The first is the default placement.
    std::vector<std::string> videoPlacements{"video", "rewardedVideo"};
    // The request of the last load, one entry per builder step, in order.
    std::vector<std::string> lastRequest;
    int loadsRequested = 0;  // banner, interstitial and rewarded loads so far

    // Drawn by the content layer; without them no card can show.
    std::shared_ptr<AdCardBuilder> cards;
    std::vector<HouseCreative> creatives;

    LocalAdNetwork();
    LocalAdNetwork(const LocalAdNetwork&) = delete;
    ~LocalAdNetwork() override;

    AdNetwork& network() override { return *this; }
    VideoAds& video() override { return *this; }

    // What a test reads: a full-screen card is up.
    bool isShowingCard() const { return card_.kind != CardKind::None; }

    void update() override;
    void onDestroy() override;

    // Bound to the cards' buttons.
    void BannerTapped();
    void InterstitialTapped();
    void InterstitialCloseTapped();
    void VideoSkipTapped();

    static void describe(engine::Describe<LocalAdNetwork>& d);

private:
    friend class LocalAd;
    friend class LocalBanner;
    friend class LocalInterstitial;
    friend class LocalRewarded;

    enum class Kind { Banner, Interstitial, Rewarded, Video };
    enum class CardKind { None, Interstitial, Video, Rewarded };
    enum class Slot { Idle, Loading, Loaded, Failed };
    struct Load {
        Slot state = Slot::Idle;
        double readyAt = 0.0;
        bool fails = false;
        std::string message;
    };
    struct Placement {
        std::string name;
        Load load;
    };
    struct Card {
        CardKind kind = CardKind::None;
        double openedAt = 0.0;
        AdEvents adEvents;
        RewardedAdEvents rewardedEvents;
        std::function<void(ShowResult)> videoDone;
        std::size_t placement = 0;
        std::string link;
        engine::Ref<engine::SceneObject> root, button;
        engine::Ref<engine::UiRect> progress;
        engine::Ref<engine::Component> countdown;
        int shownSecond = -1;
    };
    struct PendingResult {
        std::function<void(ShowResult)> done;
        ShowResult result;
    };

    // AdNetwork
    std::unique_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size, AdPosition position) override;
    std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
    std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) override;
    // VideoAds
    bool IsSupported() const override { return videoSupported; }
    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsInitialized() const override { return initialized_; }
    bool IsReady() const override;
    void Show(const std::string& placementId, std::function<void(ShowResult)> onResult) override;

    // Starts a load of `unitId` (empty: a video placement) and records its request.
    void beginLoad(Load& load, Kind kind, const std::string& unitId, const AdRequest* request);
    float latencyOf(Kind kind) const;
    const std::string& servedUnit(Kind kind) const;
    bool modeIs(const char* name) const;
    void warnUnknownMode();

    void finishDueLoads(double now);
    void updateCard(double now);
    void closeCard();
    void deliverResults();
    void layoutBanner();

    engine::SceneObject& canvas();
    const HouseCreative& nextCreative();
    bool openCard(CardKind kind, double now);
    void showInterstitial(LocalAd& ad);
    void showRewarded(LocalAd& ad);
    void openLink(const std::string& link);

    std::vector<LocalAd*> ads_;  // live ads, for their loads and the banner
    std::vector<Placement> placements_;
    std::vector<PendingResult> results_;
    std::vector<PendingResult> delivering_;
    Card card_;
    engine::Ref<engine::SceneObject> canvas_;
    std::size_t creativeCursor_ = 0;
    std::uint32_t fillSeed_ = 0x9E3779B9u;
    bool initialized_ = false;
    bool servesThisGame_ = false;
    bool warnedMode_ = false;
    bool warnedCards_ = false;
    HouseCreative blank_;
};

}  // namespace game
