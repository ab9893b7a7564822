// The menus' data files: a good store file, and each kind of mistake named by
// file and field, with nothing for sale but the first weapon after it.

#include "content/menu/menu_data.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Only the first weapon varies. The other six are valid and in catalogue order, so a reported
// mistake must come from weapons[0].
std::string storeWith(const std::string& firstWeapon) {
    std::string text = R"({"weapons": [)" + firstWeapon;
    const char* rest[] = {"Shotgun", "MP5", "AK47", "M4", "Sniper", "Frag Grenade"};
    for (const char* name : rest)
        text += std::string(R"(, {"name": ")") + name + R"(", "price": 100, "damage": 1, "speed": 7.5, "accuracy": 3})";
    return text + "]}";
}

TEST(MenuData, ReadsPricesAndStatisticsInCatalogueOrder) {
    content::StoreData data = content::parseStoreData(
        storeWith(R"({"name": "M1911", "price": 0, "damage": 25, "speed": 60, "accuracy": 70})"), "data/store.json");
    // Both checks stop the test on failure, because the lines after them index into the lists.
    ASSERT_TRUE(data.error.empty()) << data.error;
    ASSERT_EQ(data.prices.size(), 7u);
    EXPECT_EQ(data.prices[0], 0);
    EXPECT_EQ(data.prices[6], 100);
    EXPECT_FLOAT_EQ(data.statistics[0].x, 25.0f);
    // Index 3 is the AK47 from the helper, whose speed of 7.5 lands in y; damage is in x.
    EXPECT_FLOAT_EQ(data.statistics[3].y, 7.5f);
}

TEST(MenuData, MistakesNameTheFileAndFieldAndSellNothing) {
    struct Case {
        std::string text;
        std::string message;
    };
    // Each text has one kind of mistake. For the broken JSON only the file name is expected, which
    // leaves the parser's own wording free to change.
    const Case cases[] = {
        {"{", "data/store.json"},
        {"[]", "data/store.json: the file must hold one object"},
        {R"({"weapons": []})", "data/store.json: weapons must be a list of 7 weapons"},
        {storeWith(R"({"name": "Colt", "price": 0, "damage": 1, "speed": 1, "accuracy": 1})"),
         "weapons[0].name must be \"M1911\""},
        {storeWith(R"({"name": "M1911", "price": -5, "damage": 1, "speed": 1, "accuracy": 1})"), "weapons[0].price"},
        {storeWith(R"({"name": "M1911", "price": 0, "damage": "a lot", "speed": 1, "accuracy": 1})"),
         "weapons[0].damage must be a number"},
    };
    for (const Case& c : cases) {
        content::StoreData data = content::parseStoreData(c.text, "data/store.json");
        // Searches for a part of the message, since several cases list only the field and not the
        // file before it.
        EXPECT_NE(data.error.find(c.message), std::string::npos) << c.text << " gave: " << data.error;
        // A failed read must still give seven prices, so code that indexes by weapon keeps
        // working.
        ASSERT_EQ(data.prices.size(), 7u);
        EXPECT_EQ(data.prices[0], 0);
        // The helper prices these weapons at 100, so a value above 100000 shows that prices from a
        // file with a mistake are discarded, even where those entries were valid.
        EXPECT_GT(data.prices[1], 100000) << "nothing else can be bought";
    }
}

TEST(MenuData, LinksNeedBothTexts) {
    content::LinksData good = content::parseLinksData(
        R"({"appStorePage": "https://a.example/app", "developerPage": "https://a.example/dev"})", "data/links.json");
    EXPECT_TRUE(good.error.empty());
    EXPECT_EQ(good.developerPage, "https://a.example/dev");
    // Here the first text is a number and the second is absent; the message must name the first,
    // and its page must stay empty.
    content::LinksData bad = content::parseLinksData(R"({"appStorePage": 3})", "data/links.json");
    EXPECT_NE(bad.error.find("data/links.json: appStorePage must be a text"), std::string::npos) << bad.error;
    EXPECT_TRUE(bad.appStorePage.empty());
}

}  // namespace
