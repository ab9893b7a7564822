/*
 * Shows one game's picture and opens that game's link on a tap, with GameCounter as the shared
 * index into both lists. In rotating mode start() draws a random entry and update() moves on
 * whenever delay runs out; in fixed mode the picture changes at most once, in start().
 */
#include "game/ads/company_ads.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/random/random.h"
#include "engine/system/links.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace game {

void CompanyAds::showPicture() {
    auto* image = object().getComponent<engine::Image>();
    // An index outside the picture list, or an object without an Image, leaves the current picture
    // as it is.
    if (!image || GameCounter < 0 || GameCounter >= gameCount()) return;
    image->picture = GameImages[static_cast<std::size_t>(GameCounter)];
}

void CompanyAds::start() {
    const int n = gameCount();
    if (n <= 0) return;
    if (AutoOrFullScreenAd) {
        delay = AutoOrFullAdDelay;
        GameCounter = world().random().rangeInt(0, n);
        showPicture();
    } else if (AdChangeOnNextSceneLoad) {
        GameCounter = world().random().rangeInt(0, n);
        IsAdCloseOnClick = false;
        if (GameCounter >= n) GameCounter = 0;
        showPicture();
    }
}

void CompanyAds::update() {
    if (!AutoOrFullScreenAd) return;
    // The fixed step's length, not the frame's: the rotation counts steps.
    delay -= time().fixedDeltaTime;
    if (delay > 0.0f) return;
    const int n = gameCount();
    if (n > 0) {
        // Wraps after the last entry: with three pictures, 1 goes to 2 and 2 goes back to 0.
        GameCounter = GameCounter + 1 >= n ? 0 : GameCounter + 1;
        showPicture();
    }
    // Restarts from the full delay, so any overshoot below zero is dropped and not carried into
    // the next turn.
    delay = AutoOrFullAdDelay;
}

void CompanyAds::GoToStoreButton() {
    if (GameCounter >= 0 && GameCounter < static_cast<int>(GameLinks.size()))
        engine::openExternalLink(GameLinks[static_cast<std::size_t>(GameCounter)], world().headless());
    // Only the image and button are switched off here, so the object stays active while it waits a
    // second for showAdAgain(). The other branch deactivates the whole object, and nothing in this
    // class turns it back on.
    if (AutoOrFullScreenAd && IsAdCloseOnClick) {
        if (auto* image = object().getComponent<engine::Image>()) image->setEnabled(false);
        if (auto* button = object().getComponent<engine::Button>()) button->setEnabled(false);
        callLater("showAdAgain", 1.0f);
    } else {
        object().setActive(false);
    }
}

void CompanyAds::closeAD() {
    object().setActive(false);
}

void CompanyAds::showAdAgain() {
    if (auto* image = object().getComponent<engine::Image>()) image->setEnabled(true);
    if (auto* button = object().getComponent<engine::Button>()) button->setEnabled(true);
}

void CompanyAds::describe(engine::Describe<CompanyAds>& d) {
    d.field("AutoOrFullScreenAd", &CompanyAds::AutoOrFullScreenAd);
    d.field("AdChangeOnNextSceneLoad", &CompanyAds::AdChangeOnNextSceneLoad);
    d.field("IsAdCloseOnClick", &CompanyAds::IsAdCloseOnClick);
    d.field("GameLinks", &CompanyAds::GameLinks);
    d.field("GameCounter", &CompanyAds::GameCounter);
    d.field("AutoGameCounter", &CompanyAds::AutoGameCounter);
    d.field("AutoOrFullAdDelay", &CompanyAds::AutoOrFullAdDelay);
    d.field("delay", &CompanyAds::delay);
    d.method("GoToStoreButton", &CompanyAds::GoToStoreButton);
    d.method("closeAD", &CompanyAds::closeAD);
    d.method("showAdAgain", &CompanyAds::showAdAgain);
}

}  // namespace game
