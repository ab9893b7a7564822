#pragma once
// Reading values out of the game's JSON data files, shared by every loader:
// each check returns what is wrong (empty when the value is good), and
// messages quote values by a short excerpt, never whole: a value may be
// huge or nested thousands deep.

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include <string>

namespace content::json_read {

// Data coordinates are metres in a level a few kilometres across.
inline constexpr float kMaxCoordinate = 100000.0f;
// Deeper nesting than any data file needs is refused while parsing.
inline constexpr std::size_t kMaxNesting = 64;

// At most about `maxChars` characters of `value` on one line.
std::string excerpt(const nlohmann::json& value, std::size_t maxChars = 40);

// [x, y, z] of finite numbers, each within +-limit.
std::string vec3(const nlohmann::json& value, glm::vec3& out, float limit = kMaxCoordinate);
// A finite number within [min, max].
std::string number(const nlohmann::json& value, float& out, float min, float max);
// A whole number within [min, max] (so it fits an int).
std::string integer(const nlohmann::json& value, int& out, int min, int max);

}  // namespace content::json_read
