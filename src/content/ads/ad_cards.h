#pragma once
// The cards the local ad network shows: the banner, the interstitial with
// its close button, and the video card with its progress bar and skip button.

#include "game/ads/ad_cards.h"

namespace content {

class HouseAdCards : public game::AdCardBuilder {
public:
    engine::SceneObject& banner(engine::SceneObject& canvas, const game::HouseCreative& creative, game::AdSize size,
                                engine::Component& target) override;
    game::InterstitialCardParts interstitial(engine::SceneObject& canvas, const game::HouseCreative& creative,
                                             engine::Component& target) override;
    game::VideoCardParts video(engine::SceneObject& canvas, const game::HouseCreative& creative, bool rewarded,
                               engine::Component& target) override;
};

}  // namespace content
