#include "content/scene_common.h"

#include "engine/core/world.h"
#include "game/ads/ads_manager.h"

namespace content {

void ensureAdsManager(engine::World& world) {
    if (world.findComponent<game::AdsManager>(true)) return;
    world.createObject("AdsManager").addComponent<game::AdsManager>();
}

}  // namespace content
