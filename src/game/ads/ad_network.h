#pragma once
// The banner, interstitial and rewarded-ad network the game talks to, as an
// interface of ours. The local network (local_ad_network.h) serves the
// studio's own house ads; a phone build adds a back end that bridges these
// calls to the platform's SDK. Every event a back end raises reaches the
// game on the main loop, during a frame.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

enum class AdSize { Standard, SmartBanner };  // standard is 320 x 50 dp; smart spans the safe width
enum class AdPosition { Top, TopRight, TopLeft, Bottom, BottomRight, BottomLeft };
enum class AdGender { Unknown, Male, Female };

// The targeting every load carries. `steps` lists what the builder was told,
// in the order it was told, so a test can read the request back.
struct AdRequest {
    std::vector<std::string> testDevices;
    std::vector<std::string> keywords;
    AdGender gender = AdGender::Unknown;
    int birthYear = 0, birthMonth = 0, birthDay = 0;
    bool childDirected = false;
    std::vector<std::pair<std::string, std::string>> extras;
    std::vector<std::string> steps;
};

class AdRequestBuilder {
public:
    AdRequestBuilder& AddTestDevice(std::string_view device);
    AdRequestBuilder& AddKeyword(std::string_view keyword);
    AdRequestBuilder& SetGender(AdGender gender);
    AdRequestBuilder& SetBirthday(int year, int month, int day);
    AdRequestBuilder& TagForChildDirectedTreatment(bool childDirected);
    AdRequestBuilder& AddExtra(std::string_view key, std::string_view value);
    AdRequest Build();

private:
    AdRequest request_;
};

// What a banner or an interstitial reports. Unset handlers are skipped.
struct AdEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> closed;
    std::function<void()> leftApplication;
};

struct RewardedAdEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void(const std::string& message)> failedToShow;
    std::function<void(const std::string& type, double amount)> earnedReward;
    std::function<void()> closed;
};

// A loaded banner view is visible unless hidden.
class BannerView {
public:
    virtual ~BannerView() = default;
    AdEvents events;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
};

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    AdEvents events;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
};

class RewardedAd {
public:
    virtual ~RewardedAd() = default;
    RewardedAdEvents events;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    virtual std::unique_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                         AdPosition position) = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
    virtual std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) = 0;
};

}  // namespace game
