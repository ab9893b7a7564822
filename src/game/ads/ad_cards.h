#pragma once
// What the local network puts on screen, and who draws it. The network
// decides when a card shows, what it raises and when it goes; the content
// layer's builder draws the cards and the studio's creatives.

#include "game/ads/ad_network.h"

#include <memory>
#include <string>

namespace engine {
class Component;
class Label;
class SceneObject;
class UiRect;
struct Picture;
}  // namespace engine

namespace game {

// One of the studio's own ads: a picture with its title line and the link a tap opens.
struct HouseCreative {
    std::string title;
    std::string link;
    std::shared_ptr<engine::Picture> picture;
};

// Operations of the local network the cards' buttons call.
inline constexpr const char* kBannerTapped = "BannerTapped";
inline constexpr const char* kInterstitialTapped = "InterstitialTapped";
inline constexpr const char* kInterstitialCloseTapped = "InterstitialCloseTapped";
inline constexpr const char* kVideoSkipTapped = "VideoSkipTapped";

struct InterstitialCardParts {
    engine::SceneObject* card = nullptr;   // "InterstitialCard"
    engine::SceneObject* close = nullptr;  // "InterstitialClose", starts inactive
};

struct VideoCardParts {
    engine::SceneObject* card = nullptr;  // "VideoCard"
    engine::SceneObject* skip = nullptr;  // "VideoSkip", starts inactive
    engine::UiRect* progress = nullptr;   // the bar's fill; its anchorMax.x runs 0 to 1
    engine::Label* countdown = nullptr;   // seconds left, may be null
};

class AdCardBuilder {
public:
    virtual ~AdCardBuilder() = default;
    // "AdBanner" under `canvas`, its button bound to `target`; the network places and sizes it.
    virtual engine::SceneObject& banner(engine::SceneObject& canvas, const HouseCreative& creative, AdSize size,
                                        engine::Component& target) = 0;
    virtual InterstitialCardParts interstitial(engine::SceneObject& canvas, const HouseCreative& creative,
                                               engine::Component& target) = 0;
    virtual VideoCardParts video(engine::SceneObject& canvas, const HouseCreative& creative, bool rewarded,
                                 engine::Component& target) = 0;
};

}  // namespace game
