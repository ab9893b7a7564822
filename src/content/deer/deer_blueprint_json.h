#pragma once
// One deer of data/missions.json read into a DeerBlueprint:
//
//   {"name": "STAG 1", "tag": "Flesh", "position": [x, y, z], "heading": 90,
//    "antlers": true, "coat": "brown", "punishHit": false,
//    "paths": {"roaming": [[x, y, z], ...], "flee": [...], "escape": [...]}}
//
// "heading", "antlers", "coat", "punishHit" and "paths" may be left out; a deer
// without "paths" gets loops around where it stands (defaultDeerPaths). Other
// keys ("set" and the like) belong to the level and are left alone.

#include "content/deer/deer_blueprint.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace content {

// On bad data returns false and sets `error` to "<where>.<key>: what is wrong".
bool readDeerBlueprint(const nlohmann::json& entry, std::string_view where, DeerBlueprint& out, std::string& error);

// Loops of a deer that data gave no paths: roaming around its spot, fleeing
// and escaping further out, ahead of and behind its heading.
std::array<std::vector<glm::vec3>, kDeerPathCount> defaultDeerPaths(glm::vec3 position, float heading);

}  // namespace content
