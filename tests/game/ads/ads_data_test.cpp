// data/ads.json: mistakes a person can make name the file and the field.

#include "content/ads/ads_data.h"
#include "content/ads/ads_manager_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace {

// Reads the real data file, so changing the number of promoted games there means changing the
// count here.
TEST(AdsData, TheShippedFileReadsWholeWithThreePromotedGames) {
    content::AdsData data = content::loadAdsFile();
    EXPECT_EQ(data.error, "");
    EXPECT_EQ(data.promotedGames.size(), 3u);
    EXPECT_FALSE(data.creatives.empty());
    EXPECT_TRUE(data.managerFields.contains("LocalAdNetwork.bannerLatency"));
}

TEST(AdsData, BadEntriesNameFileAndField) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {R"([1])", "x.json: must be an object"},
        {R"({"manager": 3})", "x.json: manager: must be an object of \"Type.field\": value"},
        {R"({"creatives": []})", "x.json: creatives: must be a list of at least one {title, picture, link}"},
        {R"({"creatives": [{"title": "T", "picture": "stag"}]})", "x.json: creatives[0].link: must be a text"},
        {R"({"promotedGames": [{"title": "T", "picture": "boat", "link": "https://a.b"}]})",
         "x.json: promotedGames[0].picture: \"boat\" is not a picture (stag, landscape or moonlit)"},
        {R"({"promotedGames": [{"title": "T", "picture": "stag", "link": "file:///etc/passwd"}]})",
         "x.json: promotedGames[0].link: \"file:///etc/passwd\" is not an http(s) address"},
    };
    // Compares the whole message, unlike a search for part of it, so any change of wording must be
    // made in the table too. An empty error, meaning the text was accepted, fails as well.
    for (const Case& c : cases) EXPECT_EQ(content::readAdsData(c.text, "x.json").error, c.error) << c.text;
}

// Settings out of range are held to it, and the file says so.
TEST(AdsData, OutOfRangeNetworkSettingsAreToldByFileAndField) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "deerhunt_ads_data_test";
    std::filesystem::create_directories(dir);
    // Each of the three settings breaks its own rule, and all three messages are expected below,
    // so one bad value must not keep the others from being reported.
    std::ofstream(dir / "ads.json") << R"({"manager": {"LocalAdNetwork.bannerLatency": 3.5, "LocalAdNetwork.fill": 2,
                                              "LocalAdNetwork.mode": "sometimes"}})";
    const char* previous = std::getenv("DEERHUNT_DATA");
    // Copied before setenv, which may invalidate the text getenv returned. After that, previous is
    // only tested for null.
    const std::string kept = previous ? previous : "";
    setenv("DEERHUNT_DATA", dir.c_str(), 1);
    engine::log::setEchoToStderr(false);
    // Empties the log first, so the messages found below can only come from this build.
    engine::log::clearRing();
    {
        // The world lives in its own block so that it is gone before the variable is restored and
        // the folder deleted.
        engine::World world(engine::WorldOptions{.headless = false});
        content::buildAdsManager(world);
    }
    // A variable that was not set before is unset again, because setting it to an empty text would
    // leave it present for later tests.
    if (previous)
        setenv("DEERHUNT_DATA", kept.c_str(), 1);
    else
        unsetenv("DEERHUNT_DATA");
    std::filesystem::remove_all(dir);
    EXPECT_TRUE(engine::log::contains(
        "ads.json: manager: LocalAdNetwork.bannerLatency is 3.5 s; loads take 0.5 to 2.5 s, so it is held there"));
    EXPECT_TRUE(engine::log::contains("ads.json: manager: LocalAdNetwork.fill is 2; it is a share from 0 to 1"));
    EXPECT_TRUE(
        engine::log::contains("ads.json: manager: LocalAdNetwork.mode \"sometimes\" is not local, none or failing"));
}

}  // namespace
