// Reading a deer from data/missions.json.

#include "content/deer/deer_blueprint_json.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

namespace {

using nlohmann::json;

// Reads deer entries from JSON into a DeerBlueprint and checks a full entry, a table of faulty
// ones and an entry without paths. The caller passes the place of the entry, such as deer[1], and
// readDeerBlueprint puts it in front of the field name in its error. Paths are optional: when the
// entry has none, they are worked out from the deer's position.
TEST(DeerBlueprintJson, ReadsAForbiddenAnimalWithItsPaths) {
    const json entry = json::parse(R"({
        "name": "Albino", "tag": "Not Flesh", "position": [1, 2, 3], "heading": 45,
        "antlers": false, "punishHit": true, "coat": "white",
        "paths": {"roaming": [[1, 2, 3], [4, 5, 6]], "flee": [[7, 8, 9]], "escape": [[0, 0, 0], [1, 1, 1]]},
        "set": {"DearController.NormalBehaviour": false}})");
    content::DeerBlueprint b;
    std::string error;
    ASSERT_TRUE(content::readDeerBlueprint(entry, "missions[0].deer[2]", b, error)) << error;
    EXPECT_EQ(b.name, "Albino");
    EXPECT_TRUE(b.forbidden());
    // Layer 16 comes from "Not Flesh" together with punishHit. Without punishHit such an animal
    // keeps the ordinary body layer 13, as the builder's tests show.
    EXPECT_EQ(b.bodyLayer(), 16);
    EXPECT_FALSE(b.antlers);
    EXPECT_EQ(b.coat, content::DeerCoat::White);
    EXPECT_FLOAT_EQ(b.heading, 45.0f);
    // The named paths are stored by index: 0 is roaming, 1 is flee and 2 is escape. Code that
    // reads them by number depends on this order.
    ASSERT_EQ(b.paths[0].size(), 2u);
    EXPECT_EQ(b.paths[0][1], glm::vec3(4, 5, 6));
    EXPECT_EQ(b.paths[1].size(), 1u);
    EXPECT_EQ(b.paths[2].size(), 2u);
}

TEST(DeerBlueprintJson, BadEntriesSayWhereAndWhat) {
    struct Case {
        const char* entry;
        const char* message;
    };
    // Each row is sound except for one fault, so the message can be traced to a single rule. The
    // paths rows show that a paths object must hold all three names, with at least one point in
    // each, and no other name.
    const Case cases[] = {
        {R"({"tag": "Flesh", "position": [0, 0, 0]})", "deer[1].name: is missing"},
        {R"({"name": "A", "tag": "Meat", "position": [0, 0, 0]})", "deer[1].tag: expected \"Flesh\" or \"Not Flesh\""},
        {R"({"name": "A", "tag": "Flesh", "position": [0, 0]})", "deer[1].position: expected [x, y, z]"},
        {R"({"name": "A", "tag": "Flesh", "position": [0, 0, 0], "punishHit": true})",
         "deer[1].punishHit: only an animal tagged \"Not Flesh\""},
        {R"({"name": "A", "tag": "Flesh", "position": [0, 0, 0], "coat": "spotted"})",
         "deer[1].coat: expected \"brown\" or \"white\""},
        {R"({"name": "A", "tag": "Flesh", "position": [0, 0, 0], "antlers": "yes"})",
         "deer[1].antlers: expected true or false"},
        {R"({"name": "A", "tag": "Flesh", "position": [0, 0, 0], "paths": {"roaming": [[0, 0, 0]], "flee": [[0, 0, 0]]}})",
         "deer[1].paths.escape: is missing"},
        {R"({"name": "A", "tag": "Flesh", "position": [0, 0, 0],
             "paths": {"roaming": [[0, 0, 0]], "flee": [], "escape": [[0, 0, 0]]}})",
         "deer[1].paths.flee: expected a list of at least one"},
        {R"({"name": "A", "tag": "Flesh", "position": [0, 0, 0],
             "paths": {"roaming": [[0, 0, 0]], "flee": [[0, 0, 0]], "escape": [[0, "x", 0]]}})",
         "deer[1].paths.escape[0]: [1] expected a number, got \"x\""},
        {R"({"name": "A", "tag": "Flesh", "position": [0, 0, 0],
             "paths": {"roaming": [[0, 0, 0]], "flee": [[0, 0, 0]], "escape": [[0, 0, 0]], "chase": []}})",
         "deer[1].paths: unknown path \"chase\""},
    };
    for (const Case& c : cases) {
        // A new blueprint and error for each row, so nothing read from an earlier entry can affect
        // the next.
        content::DeerBlueprint b;
        std::string error;
        EXPECT_FALSE(content::readDeerBlueprint(json::parse(c.entry), "deer[1]", b, error)) << c.entry;
        // A search rather than an equality, because the rows may leave out the end of a message,
        // such as the value that was found instead.
        EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
    }
}

TEST(DeerBlueprintJson, WithoutPathsADeerRoamsFromWhereItStandsAndFleesFarther) {
    const json entry = json::parse(R"({"name": "STAG 2", "tag": "Flesh", "position": [100, 0, -50], "heading": 30})");
    content::DeerBlueprint b;
    std::string error;
    ASSERT_TRUE(content::readDeerBlueprint(entry, "deer[0]", b, error)) << error;
    // The same point as "position" in the entry above, so the two must be changed together.
    const glm::vec3 home(100, 0, -50);
    ASSERT_FALSE(b.paths[0].empty());
    // Roaming starts at the deer's own position, to within a thousandth of a unit, so it has no
    // way to walk before its first point.
    EXPECT_LT(glm::distance(b.paths[0][0], home), 1e-3f);
    // Starts at 1 to pass over roaming, which begins at home and would fail this check. Flee and
    // escape points must each lie more than 25 units away.
    for (std::size_t path = 1; path < 3; ++path)
        for (const glm::vec3& p : b.paths[path]) EXPECT_GT(glm::distance(p, home), 25.0f) << "path " << path;
}

}  // namespace
