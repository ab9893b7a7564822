/*
 * Sets component fields from JSON through the engine's type information. applyFields walks the
 * entries; applyOne splits the key, finds the component and the field's description, has toValue
 * convert the JSON to the field's kind, and lets the field store the result. toValue answers only
 * yes or no, so applyOne words the message from the expected kind and a short excerpt. Nothing is
 * rolled back: when an entry fails, those applied before it stay set.
 */
#include "content/data/field_setter.h"

#include "content/data/json_read.h"

#include "engine/core/scene_object.h"
#include "engine/core/type_info.h"
#include "engine/core/world.h"

#include <fmt/format.h>

namespace content {

namespace {
using nlohmann::json;

std::string shortDump(const json& value) {
    return json_read::excerpt(value);
}

// Fills `out` from the front and leaves the components without a number as the caller set them.
// maxCount must not exceed 4, the size of `out`. After a false return `out` may be partly written.
bool numbers(const json& value, std::size_t minCount, std::size_t maxCount, glm::vec4& out) {
    if (!value.is_array() || value.size() < minCount || value.size() > maxCount) return false;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) return false;
        out[static_cast<glm::length_t>(i)] = value[i].get<float>();
    }
    return true;
}

// One element of the field's kind.
bool toValue(const json& value, engine::ValueKind kind, engine::World& world, engine::Value& out) {
    using engine::Value;
    using engine::ValueKind;
    // The last component starts at 1 so that a colour given as [r, g, b] comes out opaque.
    glm::vec4 v{0.0f, 0.0f, 0.0f, 1.0f};
    switch (kind) {
        case ValueKind::Bool:
            if (!value.is_boolean()) return false;
            out = Value::fromBool(value.get<bool>());
            return true;
        case ValueKind::Int:
            // Tests how the number was written: 3 passes, while 3.0 is stored as a float and is
            // refused.
            if (!value.is_number_integer()) return false;
            out = Value::fromInt(value.get<long long>());
            return true;
        case ValueKind::Float:
            // Accepts whole numbers too, so 150 can be given for a float field.
            if (!value.is_number()) return false;
            out = Value::fromFloat(value.get<double>());
            return true;
        case ValueKind::Text:
            if (!value.is_string()) return false;
            out = Value::fromText(value.get<std::string>());
            return true;
        case ValueKind::Vec2:
            if (!numbers(value, 2, 2, v)) return false;
            out = Value::fromVec2({v.x, v.y});
            return true;
        case ValueKind::Vec3:
            if (!numbers(value, 3, 3, v)) return false;
            out = Value::fromVec3({v.x, v.y, v.z});
            return true;
        case ValueKind::Quat:
            if (!numbers(value, 4, 4, v)) return false;
            // glm's constructor takes w first, while the data lists it last: [0, 0, 0, 1] is the
            // identity rotation.
            out = Value::fromQuat(glm::quat(v.w, v.x, v.y, v.z));
            return true;
        case ValueKind::Color:
            if (!numbers(value, 3, 4, v)) return false;
            out = Value::fromColor({v.x, v.y, v.z, v.w});
            return true;
        case ValueKind::Object: {
            // null is a valid setting that clears the reference, unlike a name that matches
            // nothing, which is an error.
            if (value.is_null()) {
                out = Value::fromObject(nullptr);
                return true;
            }
            if (!value.is_string()) return false;
            // The lookup happens now, so an object must already be in the world when a field
            // refers to it by name.
            engine::SceneObject* target = world.findAny(value.get<std::string>());
            if (!target) return false;
            out = Value::fromObject(target);
            return true;
        }
        case ValueKind::None:
        // A field's `kind` is that of its elements, so a list within a list ends up here and is
        // refused.
        case ValueKind::List:
            return false;
    }
    return false;
}

const char* expectedItems(engine::ValueKind kind) {
    using engine::ValueKind;
    switch (kind) {
        case ValueKind::Bool:
            return "a list of true or false";
        case ValueKind::Int:
            return "a list of whole numbers";
        case ValueKind::Float:
            return "a list of numbers";
        case ValueKind::Text:
            return "a list of texts";
        case ValueKind::Object:
            return "a list of names of objects in the scene";
        // Lists of vectors, rotations and colours get this general wording, although toValue can
        // convert them.
        default:
            return "a list of values this field can hold";
    }
}

const char* expected(engine::ValueKind kind) {
    using engine::ValueKind;
    switch (kind) {
        case ValueKind::Bool:
            return "true or false";
        case ValueKind::Int:
            return "a whole number";
        case ValueKind::Float:
            return "a number";
        case ValueKind::Text:
            return "a text";
        case ValueKind::Vec2:
            return "[x, y]";
        case ValueKind::Vec3:
            return "[x, y, z]";
        case ValueKind::Quat:
            return "[x, y, z, w]";
        case ValueKind::Color:
            return "[r, g, b] or [r, g, b, a]";
        case ValueKind::Object:
            return "the name of an object in the scene";
        default:
            return "a value this field can hold";
    }
}

bool applyOne(engine::SceneObject& object, const std::string& key, const json& value, std::string& error) {
    std::size_t dot = key.find('.');
    // Refuses a key with no dot, such as "hitPoints", and one with an empty side, such as ".x" or
    // "X.". Only the first dot splits, so further dots would belong to the field name.
    if (dot == std::string::npos || dot == 0 || dot + 1 == key.size()) {
        error = fmt::format("\"{}\" is not of the form \"Type.field\"", key);
        return false;
    }
    std::string typeName = key.substr(0, dot);
    std::string fieldName = key.substr(dot + 1);
    engine::Component* component = object.getComponent(typeName);
    if (!component) {
        error = fmt::format("\"{}\": '{}' has no {} component", key, object.name(), typeName);
        return false;
    }
    const engine::FieldInfo* field = component->typeInfo().field(fieldName);
    if (!field) {
        error = fmt::format("\"{}\": {} has no field '{}'", key, typeName, fieldName);
        return false;
    }
    engine::World& world = object.world();
    engine::Value converted;
    bool ok = true;
    if (field->isList) {
        converted.kind = engine::ValueKind::List;
        ok = value.is_array();
        // Stops at the first item that does not convert. For a value that is no array the loop
        // does not run at all, and an empty array gives an empty list.
        for (std::size_t i = 0; ok && i < value.size(); ++i) {
            engine::Value item;
            ok = toValue(value[i], field->kind, world, item);
            converted.list.push_back(std::move(item));
        }
    } else {
        ok = toValue(value, field->kind, world, converted);
    }
    // The field's setter runs only on a complete conversion, so a bad list item leaves the field
    // as it was. The setter may still refuse the value, which is reported in the same words.
    if (!ok || !field->set(*component, converted)) {
        error = fmt::format("\"{}\" expects {}, got {}", key,
                            field->isList ? expectedItems(field->kind) : expected(field->kind), shortDump(value));
        return false;
    }
    return true;
}
}  // namespace

bool applyFields(engine::SceneObject& object, const nlohmann::json& fields, std::string& error) {
    if (!fields.is_object()) {
        error = fmt::format("field settings must be an object of \"Type.field\": value, got {}", shortDump(fields));
        return false;
    }
    // The library keeps object keys sorted, so entries are applied in key order, not in the order
    // of the file.
    for (const auto& [key, value] : fields.items())
        if (!applyOne(object, key, value, error)) return false;
    return true;
}

}  // namespace content
