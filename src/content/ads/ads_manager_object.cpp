/*
 * Builds the scene object that carries the ad manager and the local network behind it. The
 * components come first with their defaults, then the values from the data file are laid over
 * them, checked, and completed with the card builder and drawn creatives. Problems in the data are
 * logged and never stop the build. If a manager is already serving, the new object is returned
 * bare.
 */
#include "content/ads/ads_manager_object.h"

#include "content/ads/ad_cards.h"
#include "content/ads/ads_data.h"
#include "content/ads/creatives.h"
#include "content/data/field_setter.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/ads/ad_launch_mode.h"
#include "game/ads/ads_manager.h"
#include "game/ads/local_ad_network.h"

#include <string>
#include <utility>

namespace content {

namespace {
// Settings the network would quietly hold to its range, told to whoever wrote them.
void checkNetworkSettings(const game::LocalAdNetwork& network, const std::string& file) {
    // These checks log and change nothing; the network is const here.
    const std::pair<const char*, float> latencies[] = {{"bannerLatency", network.bannerLatency},
                                                       {"interstitialLatency", network.interstitialLatency},
                                                       {"rewardedLatency", network.rewardedLatency},
                                                       {"videoLatency", network.videoLatency}};
    for (const auto& [field, value] : latencies)
        if (!(value >= game::LocalAdNetwork::kMinimumLatency && value <= game::LocalAdNetwork::kMaximumLatency))
            engine::log::warning("{}: manager: LocalAdNetwork.{} is {} s; loads take 0.5 to 2.5 s, so it is held there",
                                 file, field, value);
    if (!(network.fill >= 0.0f && network.fill <= 1.0f))
        engine::log::warning("{}: manager: LocalAdNetwork.fill is {}; it is a share from 0 to 1", file, network.fill);
    const std::string& mode = network.mode;
    if (mode != "local" && mode != "none" && mode != "failing")
        engine::log::warning("{}: manager: LocalAdNetwork.mode \"{}\" is not local, none or failing", file, mode);
}

bool managerAlreadyServing(engine::World& world) {
    // A manager counts if it is registered and not about to be destroyed, so one on its way out
    // does not make its successor a duplicate.
    for (const auto& o : world.objects())
        if (auto* m = o->getComponent<game::AdsManager>(); m && m->isRegistered() && !m->destroyPending()) return true;
    return false;
}
}  // namespace

engine::SceneObject& buildAdsManager(engine::World& world) {
    // Asked before the new object exists, so the search sees earlier managers and not the one
    // being built.
    const bool duplicate = managerAlreadyServing(world);
    engine::SceneObject& object = world.createObject("AdsManager");
    // The network first: the manager finds it when it starts.
    auto& network = object.addComponent<game::LocalAdNetwork>();
    object.addComponent<game::AdsManager>();
    if (duplicate) return object;  // it goes at once; nothing to draw for it

    AdsData data = loadAdsFile();
    if (!data.error.empty()) engine::log::error("{} (the ads use their built-in settings)", data.error);
    std::string fieldError;
    // Works on the whole object, since the file names fields as "Type.field" and may set both
    // components. This also runs after a load error, with whatever manager fields were read.
    if (!applyFields(object, data.managerFields, fieldError))
        engine::log::error("{}: manager: {}", data.file, fieldError);
    checkNetworkSettings(network, data.file);
    // Must follow the check above, so that a warning shows the mode from the file and not the one
    // chosen for this run.
    network.mode = game::adModeForRun(world, network.mode);
    network.cards = std::make_shared<HouseAdCards>();
    // After an error in the list, the entries before the bad one are still added.
    for (const AdArt& art : data.creatives)
        network.creatives.push_back({art.title, art.link, drawCreative(art.picture)});
    return object;
}

}  // namespace content
