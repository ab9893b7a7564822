// The ad client against a network that records what it is asked: the order
// of a start's loads, one request for all of them, and what each show
// replaces.

#include "game/ads/adnet_script.h"
#include "engine/log/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One record shared by the network and every ad it makes. Ads hold a reference to it, so the
// network must outlive them; each test declares the network before the client, which is therefore
// destroyed first.
struct Calls {
    std::vector<std::string> log;
    std::vector<std::vector<std::string>> requests;
    bool loaded = false;
};

// Templated on the ad interface so that one LoadAd serves all three kinds. It logs the load under
// the ad's own name and keeps a copy of the request's steps for later comparison.
template <typename Base>
struct RecordingAd : Base {
    Calls& calls;
    std::string name;
    RecordingAd(Calls& c, std::string n) : calls(c), name(std::move(n)) {}
    void LoadAd(const game::AdRequest& request) override {
        calls.log.push_back(name + " load");
        calls.requests.push_back(request.steps);
    }
};

struct Banner final : RecordingAd<game::BannerView> {
    using RecordingAd::RecordingAd;
    void Show() override { calls.log.push_back(name + " show"); }
    void Hide() override { calls.log.push_back(name + " hide"); }
    void Destroy() override { calls.log.push_back(name + " destroy"); }
};
struct Interstitial final : RecordingAd<game::InterstitialAd> {
    using RecordingAd::RecordingAd;
    // Reads the shared flag, so a single switch in Calls makes interstitials and rewarded ads
    // ready together, including ones created earlier.
    bool IsLoaded() const override { return calls.loaded; }
    void Show() override { calls.log.push_back(name + " show"); }
    void Destroy() override { calls.log.push_back(name + " destroy"); }
};
struct Rewarded final : RecordingAd<game::RewardedAd> {
    using RecordingAd::RecordingAd;
    bool IsLoaded() const override { return calls.loaded; }
    void Show() override { calls.log.push_back(name + " show"); }
};

struct RecordingNetwork final : game::AdNetwork {
    Calls calls;
    // Counts ads of all kinds together, so the number in a name gives its place in the order of
    // creation: banner1, interstitial2, rewarded3. A replacement gets a new number, which tells it
    // apart from the ad it replaced.
    int made = 0;
    std::unique_ptr<game::BannerView> CreateBannerView(const std::string& unit, game::AdSize size,
                                                       game::AdPosition position) override {
        // Writes the arguments into the log line, so a wrong size or position fails the same
        // comparison as a wrong order. Any size but SmartBanner reads as standard, and any
        // position but Bottom as top.
        calls.log.push_back("create banner " + unit + (size == game::AdSize::SmartBanner ? " smart" : " standard") +
                            (position == game::AdPosition::Bottom ? " bottom" : " top"));
        return std::make_unique<Banner>(calls, "banner" + std::to_string(++made));
    }
    std::unique_ptr<game::InterstitialAd> CreateInterstitial(const std::string& unit) override {
        calls.log.push_back("create interstitial " + unit);
        return std::make_unique<Interstitial>(calls, "interstitial" + std::to_string(++made));
    }
    std::unique_ptr<game::RewardedAd> CreateRewardedAd(const std::string& unit) override {
        calls.log.push_back("create rewarded " + unit);
        return std::make_unique<Rewarded>(calls, "rewarded" + std::to_string(++made));
    }
};

TEST(AdnetScript, StartsWithBannerInterstitialAndRewardedEachCarryingTheOneRequest) {
    RecordingNetwork net;
    game::AdnetScript client(net);
    client.InitializeAdnet("b", "i", "r", game::BannerSizeAndPosition::SmartBannerTop);
    // Each ad is loaded straight after it is created and before the next one is made; comparing
    // the whole list checks that interleaving.
    const std::vector<std::string> expected{"create banner b smart top", "banner1 load",      "create interstitial i",
                                            "interstitial2 load",        "create rewarded r", "rewarded3 load"};
    EXPECT_EQ(net.calls.log, expected);
    const std::vector<std::string> request{"test device SIMULATOR", "test device 0123456789ABCDEF0123456789ABCDEF",
                                           "keyword game",          "gender male",
                                           "birthday 1985-01-01",   "child-directed false",
                                           "extra color_bg=9B30FF", "build"};
    // Stops here if a load is missing, since the loop would pass over a short or empty list
    // without complaint.
    ASSERT_EQ(net.calls.requests.size(), 3u);
    for (const auto& r : net.calls.requests) EXPECT_EQ(r, request);
}

TEST(AdnetScript, ShowsReplaceTheirSlotOnlyWhenLoadedAndBannerRequestsReplaceTheBanner) {
    engine::log::setEchoToStderr(false);
    RecordingNetwork net;
    game::AdnetScript client(net);
    client.InitializeAdnet("b", "i", "r", game::BannerSizeAndPosition::BannerTopCenter);
    // Drops the start's six entries, so the lists below hold only what the shows cause.
    net.calls.log.clear();

    client.ShowInterstitial();
    client.ShowRewardedAd();
    EXPECT_TRUE(net.calls.log.empty()) << "nothing loaded: nothing shown, nothing replaced";

    net.calls.loaded = true;
    client.ShowInterstitial();
    client.ShowRewardedAd();
    // The start used numbers 1 to 3, so the interstitial's replacement is 4 and the rewarded ad's
    // is 5. Each replacement is also loaded at once, ready for the next show.
    const std::vector<std::string> shows{"interstitial2 show", "interstitial2 destroy", "create interstitial i",
                                         "interstitial4 load", "rewarded3 show",        "create rewarded r",
                                         "rewarded5 load"};
    EXPECT_EQ(net.calls.log, shows) << "the rewarded ad is dropped, never destroyed";

    net.calls.log.clear();
    client.ShowBannerAtBottomCenter();
    client.HideBanner();
    // The old banner is destroyed before its successor is created. The hide must reach banner6,
    // the sixth ad made, which shows that the client now holds the new banner and not banner1.
    const std::vector<std::string> banner{"banner1 destroy", "create banner b standard bottom", "banner6 load",
                                          "banner6 hide"};
    EXPECT_EQ(net.calls.log, banner);
    EXPECT_EQ(client.bannerType(), game::BannerSizeAndPosition::BannerBottomCenter);
}

}  // namespace
