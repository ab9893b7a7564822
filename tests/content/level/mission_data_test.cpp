// A broken data/missions.json gives one message naming the file and what is
// wrong, never a crash; the file the game ships reads in full.

#include "content/level/mission_data.h"
#include "content/data/data_files.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A complete file with one mission spelled out; `mission1` replaces that mission's object.
std::string missionsFile(const std::string& mission1) {
    // Missions 2 to 17 are fillers that pass every check: one deer tagged "Flesh" and a kill
    // target of 1. An error from the finished file therefore comes from the text given for mission
    // 1.
    std::string text = "{\"missions\": [" + mission1;
    for (int n = 2; n <= 17; ++n)
        text += ", {\"mission\": " + std::to_string(n) +
                ", \"start\": [0, 0, 0], \"timeLimit\": 60, \"killTarget\": 1, \"rule\": 6,"
                " \"deer\": [{\"name\": \"STAG 1\", \"tag\": \"Flesh\", \"position\": [1, 0, 1]}]}";
    return text + "]}";
}

// Two "Flesh" deer match the kill target of 2, and the "Not Flesh" doe does not count towards it.
// The broken cases find their spot by searching this text, so a change of spacing or number here
// has to be made in them too.
const std::string kGoodMission1 =
    "{\"mission\": 1, \"start\": [0, 0, 0], \"timeLimit\": 90, \"killTarget\": 2, \"rule\": 6, \"deer\": ["
    "{\"name\": \"STAG 1\", \"tag\": \"Flesh\", \"position\": [1, 0, 1]},"
    "{\"name\": \"STAG 2\", \"tag\": \"Flesh\", \"position\": [2, 0, 1], \"set\": {\"CharacterDamage.hitPoints\": 50}},"
    "{\"name\": \"DOE 1\", \"tag\": \"Not Flesh\", \"position\": [3, 0, 1]}]}";

// Takes the same two steps for every test, parsing and then reading. A parse failure is put into
// the error of an otherwise default result, so callers check one field whichever step refused the
// text.
content::MissionsData read(const std::string& text) {
    std::string error;
    auto json = content::parseJson(text, "data/missions.json", error);
    if (!json) {
        content::MissionsData failed;
        failed.error = error;
        return failed;
    }
    return content::readMissions(*json, "data/missions.json");
}

TEST(MissionData, ReadsEveryMission) {
    content::MissionsData data = read(missionsFile(kGoodMission1));
    ASSERT_EQ(data.error, "");
    // Missions are stored under their own number, so mission 1 is at index 1 and slot 0 holds
    // none.
    const content::MissionData& m = data.missions[1];
    EXPECT_FLOAT_EQ(m.timeLimit, 90.0f);
    EXPECT_EQ(m.killTarget, 2);
    ASSERT_EQ(m.deer.size(), 3u);
    EXPECT_EQ(m.deer[2].tag, "Not Flesh");
    // A "set" entry keeps its whole "Type.field" text as the key in the deer's fields.
    EXPECT_EQ(m.deer[1].fields.at("CharacterDamage.hitPoints"), 50);
    EXPECT_EQ(data.missions[17].deer.size(), 1u);
}

// One row of the table: the file's text and the exact error it must give.
struct BrokenCase {
    std::string text;
    const char* message;  // the whole message, file first
};

class BrokenMissions : public testing::TestWithParam<BrokenCase> {};

// Runs once for each row of the table below. The whole message is compared, so a change to its
// wording, its path or the way a number is printed shows up here.
TEST_P(BrokenMissions, SayWhatIsWrongAndWhere) {
    content::MissionsData data = read(GetParam().text);
    EXPECT_EQ(data.error, GetParam().message);
    // Nothing half-read is left for the level to build from.
    EXPECT_TRUE(data.missions[1].deer.empty());
    // In most rows mission 17 is a good filler, so its empty list shows that one bad mission drops
    // the whole file, including missions that would have read well.
    EXPECT_TRUE(data.missions[17].deer.empty());
}

// Swaps the first match of `from` in the good mission and wraps the result in a full file. `from`
// must occur there letter for letter: when find has no match it returns npos, and replace then
// throws std::out_of_range.
std::string withMission1(std::string from, const std::string& to) {
    std::string text = kGoodMission1;
    text.replace(text.find(from), from.size(), to);
    return missionsFile(text);
}

// Paths count from 0 while missions count from 1, so mission 1 is missions[0]. Some values are
// picked with care: 4294967298 is 2^32 + 2 and would wrap to the valid target 2 if it were cut to
// 32 bits before the range check. Renumbering mission 1 as 2 makes the filler at missions[1] the
// second one, so the error lands there. A deer at x = 900 is within the coordinate range but over
// 240 m from the start at 0. 1e400 does not fit a double, so parsing already refuses it and the
// message names no mission.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenMissions,
    testing::Values(
        BrokenCase{"[]", "data/missions.json: top level: expected an object with \"missions\""},
        BrokenCase{"{}", "data/missions.json: top level: \"missions\" is missing"},
        BrokenCase{withMission1("\"timeLimit\": 90", "\"timeLimit\": \"soon\""),
                   "data/missions.json: mission 1, missions[0].timeLimit: expected a number, got \"soon\""},
        BrokenCase{withMission1("\"timeLimit\": 90", "\"timeLimit\": 0"),
                   "data/missions.json: mission 1, missions[0].timeLimit: must be above 0 seconds"},
        BrokenCase{withMission1("\"timeLimit\": 90", "\"timeLimit\": 1e30"),
                   "data/missions.json: mission 1, missions[0].timeLimit: 1e+30 is out of range (0 to 86400)"},
        BrokenCase{withMission1("\"killTarget\": 2", "\"killTarget\": 3"),
                   "data/missions.json: mission 1, missions[0]: kill target 3 but only 2 deer tagged \"Flesh\""},
        BrokenCase{withMission1("\"killTarget\": 2", "\"killTarget\": 4294967298"),
                   "data/missions.json: mission 1, missions[0].killTarget: 4294967298 is out of range (1 to 64)"},
        BrokenCase{withMission1("\"rule\": 6", "\"rule\": 12"),
                   "data/missions.json: mission 1, missions[0].rule: 12 is out of range (1 to 9)"},
        BrokenCase{withMission1("\"mission\": 1", "\"mission\": 18"),
                   "data/missions.json: missions[0].mission: 18 is out of range (1 to 17)"},
        BrokenCase{withMission1("\"mission\": 1", "\"mission\": 2"),
                   "data/missions.json: mission 2, missions[1].mission: mission 2 is listed twice"},
        BrokenCase{
            withMission1("\"tag\": \"Not Flesh\"", "\"tag\": \"Fur\""),
            "data/missions.json: mission 1, missions[0].deer[2].tag: expected \"Flesh\" or \"Not Flesh\", got \"Fur\""},
        BrokenCase{withMission1("\"position\": [2, 0, 1]", "\"position\": [2, 0]"),
                   "data/missions.json: mission 1, missions[0].deer[1].position: expected [x, y, z], got [2, 0]"},
        BrokenCase{withMission1("\"position\": [2, 0, 1]", "\"position\": [2, 1e9, 1]"),
                   "data/missions.json: mission 1, missions[0].deer[1].position: [1] 1000000000.0 is out of range "
                   "(-100000 to 100000)"},
        BrokenCase{withMission1("\"position\": [2, 0, 1]", "\"position\": [900, 0, 1]"),
                   "data/missions.json: mission 1, missions[0].deer[1].position: [900, 0, 1] is more than 240 m "
                   "from the mission's start"},
        BrokenCase{withMission1("\"start\": [0, 0, 0]", "\"start\": [1e7, 0, 0]"),
                   "data/missions.json: mission 1, missions[0].start: [0] 10000000.0 is out of range "
                   "(-100000 to 100000)"},
        BrokenCase{withMission1("\"position\": [2, 0, 1]",
                                "\"position\": [2, 0, 1], \"paths\": {\"roaming\": [[1, 0, 1]], "
                                "\"flee\": [[1, 0, 5e8]], \"escape\": [[1, 0, 1]]}"),
                   "data/missions.json: mission 1, missions[0].deer[1].paths.flee[0]: [2] 500000000.0 is out of "
                   "range (-100000 to 100000)"},
        BrokenCase{withMission1("\"timeLimit\": 90", "\"timeLimit\": 1e400"),
                   "data/missions.json: missions[0].timeLimit: number overflow parsing '1e400'"},
        BrokenCase{
            withMission1("\"set\": {\"CharacterDamage.hitPoints\": 50}", "\"set\": 50"),
            "data/missions.json: mission 1, missions[0].deer[1].set: expected an object of \"Type.field\": value"},
        BrokenCase{withMission1("\"start\": [0, 0, 0], ", ""),
                   "data/missions.json: mission 1, missions[0]: \"start\" is missing"},
        BrokenCase{"{\"missions\": []}", "data/missions.json: missions: mission 1 is missing"}));

TEST(MissionData, ASyntaxErrorNamesFileAndLine) {
    content::MissionsData data = read("{\"missions\": [\n  {\"mission\": 1,,}\n]}");
    EXPECT_TRUE(data.error.starts_with("data/missions.json: missions[0].mission: parse error at line 2")) << data.error;
}

TEST(MissionData, TheShippedFileReadsInFull) {
    content::MissionsData data = content::loadMissionsFile();
    ASSERT_EQ(data.error, "");
    // The kill target of each mission is the number its briefing tells the player.
    const int told[] = {0, 2, 3, 5, 9, 12, 13, 5, 8, 5, 8, 1, 3, 5, 5, 5, 7, 1};
    // The leading 0 in the table fills the unused slot, so the mission number is the index:
    // told[4] is 9, the target of mission 4.
    for (int n = 1; n <= 17; ++n) EXPECT_EQ(data.missions[static_cast<std::size_t>(n)].killTarget, told[n]) << n;
    // And its rule is the one the briefing describes: keep away, headshots only, chase, or the plain rule.
    for (int n = 1; n <= 17; ++n) {
        // Missions 14 to 16 may have any of four rules, while the others are tied to one: 5 for
        // missions 7 and 8, 4 for 9 and 10, and 6 for the rest.
        int rule = data.missions[static_cast<std::size_t>(n)].rule;
        if (n == 7 || n == 8)
            EXPECT_EQ(rule, 5) << n;
        else if (n == 9 || n == 10)
            EXPECT_EQ(rule, 4) << n;
        else if (n >= 14 && n <= 16)
            EXPECT_TRUE(rule == 3 || rule == 7 || rule == 8 || rule == 9) << n;
        else
            EXPECT_EQ(rule, 6) << n;
    }
}

}  // namespace
