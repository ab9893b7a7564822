/*
 * Has the ad manager built when the world holds none, so a repeated call adds nothing.
 */
#include "content/scene_common.h"

#include "content/ads/ads_manager_object.h"
#include "engine/core/world.h"
#include "game/ads/ads_manager.h"

namespace content {

void ensureAdsManager(engine::World& world) {
    if (world.findComponent<game::AdsManager>(true)) return;
    buildAdsManager(world);
}

}  // namespace content
