#pragma once
// data/missions.json read into plain data: for each of the seventeen
// missions its start point, time limit, kill target, rule number and deer.
// Reading touches no scene, so it can run while the menu is still showing.

#include "content/deer/deer_blueprint.h"

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace content {

// Deer and their paths keep within this many metres of their mission's start:
// the mission's ground (terrain and navigation) is built that far around it.
inline constexpr float kMissionReach = 240.0f;

struct DeerData {
    std::string name;
    std::string tag;  // "Flesh" (counted) or "Not Flesh" (forbidden)
    glm::vec3 position{0.0f};
    float heading = 0.0f;                              // degrees about the up axis
    nlohmann::json fields = nlohmann::json::object();  // "Type.field": value
    DeerBlueprint blueprint;                           // its look and paths, for the deer builder
};

struct MissionData {
    glm::vec3 start{0.0f};
    std::string setting = "spring meadow";  // the country it is played in (content/landscape/setting.h)
    float timeLimit = 0.0f;
    int killTarget = 0;
    int rule = 6;
    std::vector<DeerData> deer;
};

struct MissionsData {
    // Indexed by mission number; entry 0 is never used.
    std::array<MissionData, 18> missions{};
    nlohmann::json deerFields = nlohmann::json::object();  // applied to every deer before its own
    nlohmann::json playerFields = nlohmann::json::object();
    std::string file = "data/missions.json";  // for messages
    // Empty when the file was read in full; else one message naming file and place.
    std::string error;
};

MissionsData readMissions(const nlohmann::json& root, std::string_view fileLabel);
// Reads data/missions.json (or the file given).
MissionsData loadMissionsFile();

}  // namespace content
