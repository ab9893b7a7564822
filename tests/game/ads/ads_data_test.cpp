// data/ads.json: mistakes a person can make name the file and the field.

#include "content/ads/ads_data.h"

#include <gtest/gtest.h>

namespace {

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
    for (const Case& c : cases) EXPECT_EQ(content::readAdsData(c.text, "x.json").error, c.error) << c.text;
}

}  // namespace
