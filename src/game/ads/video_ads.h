#pragma once
// The video-ad network the game talks to, as an interface of ours (see
// ad_network.h for the banner network). A show ends with exactly one result,
// delivered later on the main loop.

#include <functional>
#include <string>

namespace game {

enum class ShowResult { Failed, Skipped, Finished };

class VideoAds {
public:
    virtual ~VideoAds() = default;
    virtual bool IsSupported() const = 0;
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool IsInitialized() const = 0;
    // Whether the default placement has a video ready.
    virtual bool IsReady() const = 0;
    // An empty placement shows the default one.
    virtual void Show(const std::string& placementId, std::function<void(ShowResult)> onResult) = 0;
};

}  // namespace game
