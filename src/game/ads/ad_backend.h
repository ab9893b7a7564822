#pragma once
// The component on the "AdsManager" object that supplies both ad networks.
// The local network is one; a phone build's SDK bridge would be another.

#include "engine/core/component.h"
#include "game/ads/ad_network.h"
#include "game/ads/video_ads.h"

namespace game {

class AdBackend : public engine::Component {
public:
    virtual AdNetwork& network() = 0;
    virtual VideoAds& video() = 0;
};

}  // namespace game
