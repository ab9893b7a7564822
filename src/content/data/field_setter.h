#pragma once
// Data files set any described field by name: a JSON object whose keys are
// "Type.field" ({"CharacterDamage.hitPoints": 150, "FPSPlayer.regenerateHealth": true}).
// Numbers, booleans, texts, arrays of 2-4 numbers for vectors and colours,
// object names for references, and arrays of these for list fields.

#include <nlohmann/json.hpp>

#include <string>

namespace engine {
class SceneObject;
}

namespace content {

// Applies every entry to the components of `object`. On the first entry that
// cannot be applied, returns false and says why in `error`.
bool applyFields(engine::SceneObject& object, const nlohmann::json& fields, std::string& error);

}  // namespace content
