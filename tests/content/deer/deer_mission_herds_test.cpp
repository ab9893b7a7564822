// The herds of the shipped data/missions.json: every deer reads as a
// blueprint, each mission has its kill target and some to spare, the paths
// keep each herd in its own mission's area, and the rules that depend on
// where or how deer start find them so.

#include "content/data/data_files.h"
#include "content/deer/deer_blueprint_json.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace {

using nlohmann::json;

// Mission starts lie 400 m apart: a herd keeps within half of that.
constexpr float kAreaRadius = 190.0f;
constexpr float kKeepAwayWarning = 50.0f;
constexpr int kKeepAwayRule = 5;
bool isChaseRule(int rule) {
    return rule == 3 || rule == 7 || rule == 9;
}

float flatDistance(glm::vec3 a, glm::vec3 b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

TEST(MissionHerds, EveryDeerBuildsAndKeepsToItsMission) {
    std::string error;
    std::optional<json> root = content::readJsonFile(content::dataFile("missions.json"), error);
    ASSERT_TRUE(root) << error;
    const json& missions = (*root)["missions"];
    ASSERT_EQ(missions.size(), 17u);

    for (std::size_t i = 0; i < missions.size(); ++i) {
        const json& m = missions[i];
        const int number = m["mission"].get<int>();
        const int rule = m["rule"].get<int>();
        SCOPED_TRACE(fmt::format("mission {} (rule {})", number, rule));
        const glm::vec3 start(m["start"][0].get<float>(), m["start"][1].get<float>(), m["start"][2].get<float>());

        int counted = 0;
        for (std::size_t d = 0; d < m["deer"].size(); ++d) {
            const json& entry = m["deer"][d];
            content::DeerBlueprint deer;
            ASSERT_TRUE(content::readDeerBlueprint(entry, fmt::format("missions[{}].deer[{}]", i, d), deer, error))
                << error;
            ASSERT_TRUE(entry.contains("paths")) << deer.name << " roams on paths of its own";
            if (!deer.forbidden()) ++counted;

            float nearest = flatDistance(deer.position, start);
            for (const auto& path : deer.paths) {
                for (const glm::vec3& p : path) {
                    EXPECT_LT(flatDistance(p, start), kAreaRadius) << deer.name;
                    nearest = std::min(nearest, flatDistance(p, start));
                }
            }
            if (rule == kKeepAwayRule) {
                EXPECT_GT(nearest, kKeepAwayWarning) << deer.name << " would warn or fail at the start point";
            }
            if (isChaseRule(rule)) {
                const json* set = entry.contains("set") ? &entry["set"] : nullptr;
                EXPECT_TRUE(set && set->value("DearController.walk", true) == false)
                    << deer.name << " must stand until the alarm, or the alarm cannot start it";
            }
        }
        EXPECT_GE(counted, m["killTarget"].get<int>() + 2) << "the kill target and some to spare";
    }
}

}  // namespace
