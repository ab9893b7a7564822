#pragma once
// The one place menus and level show ads through. This stand-in only logs
// each request; the ad network and video clients plug in behind the same
// operations.

#include "engine/core/describe.h"

namespace engine {
class World;
}

namespace game {

class AdsManager : public engine::Component {
    DH_COMPONENT(AdsManager)
public:
    // The manager that lives across scene loads; null when no scene made one.
    static AdsManager* Instance(engine::World& world);

    void ShowBannerAtBottom();
    void HideBanner();
    void ShowInterstitialOrKestroAd();
    void ShowKestroOrInterstitialAd();

    // The first manager stays for the whole run; one from a reloaded menu removes itself.
    void awake() override;

    static void describe(engine::Describe<AdsManager>& d);

private:
    struct Requests {
        int bannerAtBottom = 0;
        int hideBanner = 0;
        int interstitialFirst = 0;
        int videoFirst = 0;
    } requests_;
};

}  // namespace game
