// The settings and how the missions use them: five kinds of country, each
// mission naming one, neighbours never alike, and a clear message for a
// setting the game does not have.

#include "content/data/data_files.h"
#include "content/landscape/setting.h"
#include "content/level/mission_data.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(Settings, FiveDistinctPlacesEachWithItsOwnLook) {
    auto all = content::allSettings();
    ASSERT_GE(all.size(), 5u);
    std::set<std::string> names;
    for (const content::Setting& s : all) {
        names.insert(std::string(s.name));
        // Compares addresses, not contents: the lookup must return the very entry that allSettings
        // lists. The loop variable has to be a reference for this, since a copy would have an
        // address of its own.
        EXPECT_EQ(content::findSetting(s.name), &s);
        for (const content::Setting& other : all) {
            // A setting does not differ from itself, so it is skipped by address.
            if (&other == &s) continue;
            // Told apart at a glance: the ground, the sky or the sun differ.
            bool differs = other.palette.lush != s.palette.lush || other.sky.horizon != s.sky.horizon ||
                           other.sky.sunElevation != s.sky.sunElevation;
            EXPECT_TRUE(differs) << s.name << " and " << other.name;
        }
    }
    // The set drops repeats, so equal sizes mean that no two settings share a name.
    EXPECT_EQ(names.size(), all.size());
    // An unknown name gives null, not some default setting.
    EXPECT_EQ(content::findSetting("volcano"), nullptr);
}

TEST(Settings, TheMissionsSpreadOverAllOfThemAndNeighboursDiffer) {
    content::MissionsData data = content::loadMissionsFile();
    ASSERT_EQ(data.error, "");
    std::set<std::string> used;
    for (int n = 1; n <= 17; ++n) {
        const std::string& setting = data.missions[static_cast<std::size_t>(n)].setting;
        EXPECT_NE(content::findSetting(setting), nullptr) << "mission " << n;
        used.insert(setting);
        // Mission 1 has none before it, so the comparison starts at mission 2 and covers 16 pairs.
        // Missions 17 and 1 are not compared.
        if (n > 1) {
            EXPECT_NE(setting, data.missions[static_cast<std::size_t>(n - 1)].setting) << "missions " << n;
        }
    }
    // Counts the different settings in use, so a file that switches between just two would pass
    // the neighbour check and fail here.
    EXPECT_GE(used.size(), 5u);
}

// `setting` is pasted in as raw JSON, so a name must bring its own quotes while a bare 7 becomes a
// number. Only mission 1 gets the key; the others leave it out and show what the reader fills in.
content::MissionsData readWithMission1Setting(const std::string& setting) {
    std::string text = "{\"missions\": [";
    for (int n = 1; n <= 17; ++n)
        text += std::string(n > 1 ? ", " : "") + "{\"mission\": " + std::to_string(n) +
                ", \"start\": [0, 0, 0], \"timeLimit\": 60, \"killTarget\": 1, \"rule\": 6," +
                (n == 1 ? " \"setting\": " + setting + "," : std::string()) +
                " \"deer\": [{\"name\": \"STAG 1\", \"tag\": \"Flesh\", \"position\": [1, 0, 1]}]}";
    text += "]}";
    std::string error;
    auto json = content::parseJson(text, "data/missions.json", error);
    // The text must parse whatever setting was asked for, so that a refusal can only come from
    // readMissions and its own checks.
    EXPECT_TRUE(json) << error;
    return content::readMissions(*json, "data/missions.json");
}

TEST(Settings, AMissionDataSettingIsCheckedByName) {
    EXPECT_EQ(readWithMission1Setting("\"snowy winter\"").missions[1].setting, "snowy winter");
    EXPECT_EQ(readWithMission1Setting("\"snowy winter\"").missions[2].setting, "spring meadow");  // left out
    // A name the game does not have and a value that is no string must both give the same kind of
    // message.
    for (const char* bad : {"\"jungle\"", "7"}) {
        content::MissionsData data = readWithMission1Setting(bad);
        EXPECT_NE(data.error.find("data/missions.json: mission 1, missions[0].setting: expected one of"),
                  std::string::npos)
            << data.error;
        // The message also lists the names that would be accepted; this one stands for the list.
        EXPECT_NE(data.error.find("\"misty lakeside\""), std::string::npos) << data.error;
    }
}

}  // namespace
