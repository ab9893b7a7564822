#pragma once
// Where a banner goes and how big it is; AdsManager names this type as its own.

#include "game/ads/ad_network.h"

namespace game {

enum class BannerSizeAndPosition {
    BannerTopCenter = 0,
    BannerTopRight = 1,
    BannerTopLeft = 2,
    SmartBannerTop = 3,
    BannerBottomCenter = 4,
    BannerBottomRight = 5,
    BannerBottomLeft = 6,
    SmartBannerBottom = 7,
};

struct BannerPlacement {
    AdSize size = AdSize::Standard;
    AdPosition position = AdPosition::Top;
};

BannerPlacement bannerPlacement(BannerSizeAndPosition value);

}  // namespace game
