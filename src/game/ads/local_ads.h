/*
 * Declares three ads that each join two bases: the interface the game owns and calls, and LocalAd,
 * through which the network reaches them all alike. The game's side starts loads and shows; the
 * network's side moves the load slot and calls loaded() or failed(). Whether an ad can show is
 * worked out from that slot plus the ad's own flags.
 */
#pragma once
// The local network's banner, interstitial and rewarded ad. Each is a load
// slot the network advances; the network outlives none of them unnoticed
// (it lets go of each when it dies).

#include "engine/core/object.h"
#include "game/ads/local_ad_network.h"

namespace engine {
class SceneObject;
}

namespace game {

class LocalAd {
public:
    // Adds this ad to the network's list by address, which is why copying is deleted.
    LocalAd(LocalAdNetwork& network, LocalAdNetwork::Kind kind, std::string unitId);
    virtual ~LocalAd();
    LocalAd(const LocalAd&) = delete;
    LocalAd& operator=(const LocalAd&) = delete;

    virtual void loaded() = 0;
    virtual void failed(const std::string& message) = 0;

    // Not owned. Null once the network is gone, so test it before each use.
    LocalAdNetwork* network = nullptr;
    LocalAdNetwork::Kind kind;
    std::string unitId;
    LocalAdNetwork::Load load;
};

class LocalBanner final : public BannerView, public LocalAd {
public:
    LocalBanner(LocalAdNetwork& network, std::string unitId, AdSize size, AdPosition position);
    ~LocalBanner() override;

    void LoadAd(const AdRequest& request) override;
    void Show() override;
    void Hide() override;
    void Destroy() override;
    void loaded() override;
    void failed(const std::string& message) override;

    // Show() before the load has finished only clears hidden; the banner appears when the slot
    // reaches Loaded.
    bool visible() const { return load.state == LocalAdNetwork::Slot::Loaded && !hidden && !destroyed; }
    void refreshView();

    AdSize size;
    AdPosition position;
    bool hidden = false;
    bool destroyed = false;
    std::string link;
    engine::Ref<engine::SceneObject> view;
};

class LocalInterstitial final : public InterstitialAd, public LocalAd {
public:
    LocalInterstitial(LocalAdNetwork& network, std::string unitId);
    void LoadAd(const AdRequest& request) override;
    bool IsLoaded() const override { return load.state == LocalAdNetwork::Slot::Loaded && !destroyed; }
    void Show() override;
    void Destroy() override;
    void loaded() override;
    void failed(const std::string& message) override;

    bool destroyed = false;
};

class LocalRewarded final : public RewardedAd, public LocalAd {
public:
    LocalRewarded(LocalAdNetwork& network, std::string unitId);
    void LoadAd(const AdRequest& request) override;
    // A loaded slot is not enough: once shown is set, Show() does nothing.
    bool IsLoaded() const override { return load.state == LocalAdNetwork::Slot::Loaded && !shown; }
    void Show() override;
    void loaded() override;
    void failed(const std::string& message) override;

    bool shown = false;
};

}  // namespace game
