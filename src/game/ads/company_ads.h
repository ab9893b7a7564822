#pragma once
// The cross-promotion panel: the picture of one of the studio's other games;
// a tap opens that game's store link. Rotating mode cycles through the games
// on a timer; fixed mode may pick one at random when the panel starts.

#include "engine/core/describe.h"
#include "engine/ui/picture.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

class CompanyAds : public engine::Component {
    DH_COMPONENT(CompanyAds)
public:
    bool AutoOrFullScreenAd = true;  // true: rotating, false: fixed
    bool AdChangeOnNextSceneLoad = false;
    bool IsAdCloseOnClick = false;
    // Both lists hold at least one entry and have the same length; the scene supplies them.
    std::vector<std::shared_ptr<engine::Picture>> GameImages;
    std::vector<std::string> GameLinks;
    int GameCounter = 0;
    float AutoOrFullAdDelay = 30.0f;

    void GoToStoreButton();
    void closeAD();

    void start() override;
    void update() override;

    static void describe(engine::Describe<CompanyAds>& d);

private:
    void showAdAgain();
    void showPicture();
    int gameCount() const { return static_cast<int>(GameImages.size()); }

    int AutoGameCounter = 0;
    float delay = 0.0f;
};

}  // namespace game
