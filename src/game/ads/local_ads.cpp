/*
 * Implements the ads as thin fronts over the network, which holds a raw pointer to each one from
 * construction to destruction. A load request hands the ad's own load slot to the network, and the
 * result comes back through loaded() or failed(), which raise the game's handlers. The banner
 * drives its own view object; full-screen ads ask the network to put up a card, and only while
 * IsLoaded() holds.
 */
#include "game/ads/local_ads.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

#include <algorithm>

namespace game {

LocalAd::LocalAd(LocalAdNetwork& net, LocalAdNetwork::Kind k, std::string unit)
    : network(&net), kind(k), unitId(std::move(unit)) {
    net.ads_.push_back(this);
}

// A null network means it died first and its list went with it, so there is nothing to leave.
// Otherwise the pointer must come out here, or the network would go on advancing a dead ad.
LocalAd::~LocalAd() {
    if (!network) return;
    auto& ads = network->ads_;
    ads.erase(std::remove(ads.begin(), ads.end(), this), ads.end());
}

namespace {
// An event the game never subscribed to is an empty handler, and calling an empty std::function
// would throw.
template <typename Handler, typename... Args>
void raise(const Handler& handler, Args&&... args) {
    if (handler) handler(std::forward<Args>(args)...);
}
}  // namespace

// ---- banner ----

LocalBanner::LocalBanner(LocalAdNetwork& net, std::string unit, AdSize s, AdPosition p)
    : LocalAd(net, LocalAdNetwork::Kind::Banner, std::move(unit)), size(s), position(p) {
    // The view exists from the request on; it shows once loaded.
    if (net.cards) {
        const HouseCreative& creative = net.nextCreative();
        link = creative.link;
        engine::SceneObject& object = net.cards->banner(net.canvas(), creative, size, net);
        object.setActive(false);
        view = object;
    }
}

// Runs before the LocalAd destructor, so the slot and the network pointer are still valid inside
// Destroy().
LocalBanner::~LocalBanner() {
    Destroy();
}

void LocalBanner::LoadAd(const AdRequest& request) {
    if (network && !destroyed) network->beginLoad(load, kind, unitId, &request);
}

void LocalBanner::Show() {
    hidden = false;
    refreshView();
}

void LocalBanner::Hide() {
    hidden = true;
    refreshView();
}

void LocalBanner::Destroy() {
    // The destructor calls this again after an explicit Destroy(), so a second call must do
    // nothing.
    if (destroyed) return;
    destroyed = true;
    load.state = LocalAdNetwork::Slot::Idle;
    if (auto* object = view.get()) {
        object->setActive(false);
        object->world().destroy(*object);
    }
    view.reset();
}

void LocalBanner::refreshView() {
    if (auto* object = view.get(); object && object->activeSelf() != visible()) object->setActive(visible());
    if (network) network->layoutBanner();
}

void LocalBanner::loaded() {
    // The event goes first, so a handler that calls Hide() is already counted when the view is
    // refreshed.
    raise(events.loaded);
    refreshView();
}

void LocalBanner::failed(const std::string& message) {
    raise(events.failedToLoad, message);
}

// ---- interstitial ----

LocalInterstitial::LocalInterstitial(LocalAdNetwork& net, std::string unit)
    : LocalAd(net, LocalAdNetwork::Kind::Interstitial, std::move(unit)) {}

void LocalInterstitial::LoadAd(const AdRequest& request) {
    if (network && !destroyed) network->beginLoad(load, kind, unitId, &request);
}

void LocalInterstitial::Show() {
    if (network && IsLoaded()) network->showInterstitial(*this);
}

// A card already on screen stays: it carries its own copy of the events.
void LocalInterstitial::Destroy() {
    destroyed = true;
    load.state = LocalAdNetwork::Slot::Idle;
}

void LocalInterstitial::loaded() {
    raise(events.loaded);
}
void LocalInterstitial::failed(const std::string& message) {
    raise(events.failedToLoad, message);
}

// ---- rewarded ----

LocalRewarded::LocalRewarded(LocalAdNetwork& net, std::string unit)
    : LocalAd(net, LocalAdNetwork::Kind::Rewarded, std::move(unit)) {}

void LocalRewarded::LoadAd(const AdRequest& request) {
    if (network) network->beginLoad(load, kind, unitId, &request);
}

void LocalRewarded::Show() {
    if (network && IsLoaded()) network->showRewarded(*this);
}

void LocalRewarded::loaded() {
    raise(events.loaded);
}
void LocalRewarded::failed(const std::string& message) {
    raise(events.failedToLoad, message);
}

}  // namespace game
