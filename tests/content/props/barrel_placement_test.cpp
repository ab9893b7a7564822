// Every mission's explosive barrel stands where the player walks into it,
// but never within 20 m of any mission's start point.

#include "content/level/mission_data.h"
#include "content/props/level_props.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

namespace {

// Measures along the ground only. The points are passed by value, so zeroing their heights leaves
// the caller's alone: (0, 5, 0) and (3, 90, 4) are 5 apart.
float flatDistance(glm::vec3 a, glm::vec3 b) {
    a.y = b.y = 0.0f;
    return glm::distance(a, b);
}

TEST(BarrelPlacement, KeepsClearOfEveryStartYetNearItsOwn) {
    const content::MissionsData data = content::loadMissionsFile();
    ASSERT_TRUE(data.error.empty()) << data.error;
    // Counting begins at 1 because slot 0 holds no mission. Each barrel is measured against every
    // start including its own, so its distance from its own start must lie between the minimum and
    // 60.
    for (int m = 1; m < static_cast<int>(data.missions.size()); ++m) {
        const glm::vec3 barrel = content::barrelSpot(data, m);
        for (int other = 1; other < static_cast<int>(data.missions.size()); ++other)
            EXPECT_GE(flatDistance(barrel, data.missions[static_cast<std::size_t>(other)].start),
                      content::kExplosivePropMinStartDistance)
                << "mission " << m << "'s barrel by mission " << other << "'s start";
        EXPECT_LE(flatDistance(barrel, data.missions[static_cast<std::size_t>(m)].start), 60.0f)
            << "mission " << m << "'s barrel is out of the way";
    }
}

TEST(BarrelPlacement, TurnsAwayFromAStartThatIsInTheWay) {
    content::MissionsData data;
    data.missions[1].start = {0.0f, 0.0f, 0.0f};
    content::DeerData deer;
    deer.position = {0.0f, 0.0f, 100.0f};
    // The other starts are parked about 707 away from mission 1's, well off the line to its deer.
    data.missions[1].deer.push_back(deer);
    // Another mission starts right where the barrel would go.
    for (std::size_t m = 2; m < data.missions.size(); ++m) data.missions[m].start = {500.0f, 0.0f, 500.0f};
    // The first call finds the spot taken when nothing is in the way, and mission 2's start is
    // then put exactly there. The same call repeated must now answer with another place, since the
    // old one is at distance 0.
    data.missions[2].start = content::barrelSpot(data, 1);
    const glm::vec3 barrel = content::barrelSpot(data, 1);
    EXPECT_GE(flatDistance(barrel, data.missions[2].start), content::kExplosivePropMinStartDistance);
    EXPECT_GE(flatDistance(barrel, data.missions[1].start), content::kExplosivePropMinStartDistance);
}

}  // namespace
