/*
 * Turns one parsed expression into a Reading, which pairs a value with the text the report prints
 * for it. evaluate() picks a helper by the type held in the variant, covering fields, objects,
 * preferences, world state, animator parameters and play counts. A helper that cannot read its
 * value returns false, and evaluate() passes that on. After a success evaluate() fills in the
 * printed text with describeValue(), unless the helper has already written its own. Some values
 * come through Hooks, whose functions may be empty, so each is tested before it is called.
 */
#include "scenario/expression.h"

#include "scenario/compare.h"
#include "scenario/resolve.h"

#include "engine/log/log.h"
#include "engine/prefs/preference_store.h"

#include <type_traits>

namespace scenario {

namespace {

using engine::Value;

// The described field `name` of the first component that has one, drawn
// components first: a button's colour only tints the image that shows.
bool widgetField(const engine::SceneObject& object, const char* name, const char* widgets, Value& out,
                 std::string& error) {
    // The first pass accepts only components that draw, the second accepts the rest. On an object
    // with a button and an image that both have a `color`, the image therefore answers, whatever
    // their order. List fields are passed over.
    for (bool drawn : {true, false})
        for (const auto& c : object.components())
            if (const engine::FieldInfo* f = c->typeInfo().field(name);
                f && !f->isList && (!drawn || c->drawsSomething())) {
                out = f->get(*c);
                return true;
            }
    error = "object '" + object.name() + "' has no component with a " + name + " field (" + widgets + ")";
    return false;
}

bool shown(const engine::SceneObject& object) {
    // Stricter than being active: an active object whose drawing components are all disabled is
    // not shown. widgetField() does not look at `enabled`, so such an object can still have its
    // text read.
    if (!object.activeInHierarchy()) return false;
    for (const auto& c : object.components())
        if (c->enabled() && c->drawsSomething()) return true;
    return false;
}

bool evaluateObject(engine::World& world, const ObjectExpr& x, Value& out, std::string& error) {
    using What = ObjectExpr::What;
    // Count and Exists are handled before requireObject() because a missing object is a valid
    // answer for them, 0 or false, while the other questions need an object to ask.
    if (x.what == What::Count) {
        int count = 0;
        if (!countObjects(world, x.object, count, error)) return false;
        out = Value::fromInt(count);
        return true;
    }
    engine::SceneObject* object = nullptr;
    if (x.what == What::Exists) {
        // A false result is a failed lookup, which is different from a lookup that worked and left
        // `object` null.
        if (!findObject(world, x.object, object, error)) return false;
        out = Value::fromBool(object != nullptr);
        return true;
    }
    if (!requireObject(world, x.object, object, error)) return false;
    switch (x.what) {
        case What::Active:
            out = Value::fromBool(object->activeInHierarchy());
            return true;
        case What::Shown:
            out = Value::fromBool(shown(*object));
            return true;
        case What::Text:
            return widgetField(*object, "text", "a label", out, error);
        case What::Value:
            return widgetField(*object, "value", "a slider or toggle", out, error);
        case What::Color:
            return widgetField(*object, "color", "an image or label", out, error);
        default:
            return false;
    }
}

Value readPref(engine::World& world, const Hooks& hooks, const PrefExpr& x) {
    // The game's own default is handed to the store as the fallback, so a key that was never
    // written reads as the game would read it. The default counts only if its kind matches the
    // type asked for: a Float default for a key read as Int is ignored and 0 is used.
    std::optional<Value> missing = hooks.prefMissingValue ? hooks.prefMissingValue(x.key) : std::nullopt;
    const engine::PreferenceStore& prefs = world.prefs();
    switch (x.type) {
        case PrefType::Int: {
            int fallback = missing && missing->kind == engine::ValueKind::Int ? static_cast<int>(missing->asInt()) : 0;
            return Value::fromInt(prefs.getInt(x.key, fallback));
        }
        case PrefType::Float: {
            float fallback =
                missing && missing->kind == engine::ValueKind::Float ? static_cast<float>(missing->asFloat()) : 0.0f;
            return Value::fromFloat(prefs.getFloat(x.key, fallback));
        }
        case PrefType::Text: {
            std::string fallback = missing && missing->kind == engine::ValueKind::Text ? missing->text : "";
            return Value::fromText(prefs.getString(x.key, fallback));
        }
    }
    return {};
}

bool evaluateWorld(engine::World& world, const Hooks& hooks, const WorldExpr& x, Reading& out, std::string& error) {
    switch (x.what) {
        case WorldExpr::What::TimeScale:
            out.value = Value::fromFloat(world.time().timeScale);
            return true;
        case WorldExpr::What::Scene:
            out.value = Value::fromText(world.scenes().activeName());
            return true;
        case WorldExpr::What::Mission:
            if (!hooks.selectedMission) {
                error = "mission is not available yet";
                return false;
            }
            out.value = Value::fromInt(hooks.selectedMission());
            return true;
        case WorldExpr::What::Log: {
            std::vector<std::string> lines = engine::log::recentLines();
            std::string all;
            // The lines are joined so that `contains` can search the whole log at once. The
            // comparison uses this value, while the report prints the shorter `shown`.
            for (const auto& line : lines) all += line + "\n";
            out.value = Value::fromText(std::move(all));
            // The whole log would bury the report; its size and end say enough.
            out.shown = std::to_string(lines.size()) + " log lines" +
                        (lines.empty() ? std::string() : ", the last \"" + lines.back() + "\"");
            return true;
        }
    }
    return false;
}

bool evaluatePlayed(engine::World& world, const Hooks& hooks, const PlayedExpr& x, Value& out, std::string& error) {
    if (!hooks.playedCount) {
        error = "played is not available yet";
        return false;
    }
    // Left null, the clip tells the hook to search by name. With a field, the object it holds is
    // used instead.
    engine::Object* clip = nullptr;
    std::string name = x.clipName;
    if (x.field) {
        FieldTarget field;
        Value held;
        // readField() may run only after requireField() has filled in `field`; the short-circuit
        // keeps that order.
        if (!requireField(world, *x.field, field, error) || !readField(field, held, error)) return false;
        // An empty field has to stop here. Passing its null on would make the hook look for a clip
        // named after the field's text.
        if (held.kind != engine::ValueKind::Object || !held.object) {
            error = x.field->text + " holds no clip";
            return false;
        }
        clip = held.object;
        name = x.field->text;
    }
    std::optional<int> count = hooks.playedCount(world, clip, name);
    // No count is not the same as a count of 0: a clip that exists but has not been played yet is
    // a valid reading.
    if (!count) {
        error = x.field ? x.field->text + " holds nothing the audio system plays" : "no clip named '" + name + "'";
        return false;
    }
    out = Value::fromInt(*count);
    return true;
}

bool evaluateAnim(engine::World& world, const Hooks& hooks, const AnimExpr& x, Value& out, std::string& error) {
    if (!hooks.animParameter) {
        error = "anim is not available yet";
        return false;
    }
    engine::SceneObject* object = nullptr;
    if (!requireObject(world, x.object, object, error)) return false;
    std::optional<int> value = hooks.animParameter(*object, x.parameter);
    // The hook returns an optional because 0 is an ordinary parameter value and could not stand
    // for a missing one.
    if (!value) {
        error = "object '" + object->name() + "' has no state animator with an integer parameter '" + x.parameter + "'";
        return false;
    }
    out = Value::fromInt(*value);
    return true;
}

}  // namespace

bool evaluate(engine::World& world, const Hooks& hooks, const Expr& expr, Reading& out, std::string& error) {
    // Clears what an earlier call left in a reused Reading. An old `shown` would otherwise block
    // the default text set at the end.
    out = {};
    bool ok = std::visit(
        [&](const auto& x) -> bool {
            using X = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<X, FieldExpr>) {
                FieldTarget field;
                return requireField(world, x.field, field, error) && readField(field, out.value, error);
            } else if constexpr (std::is_same_v<X, ObjectExpr>) {
                return evaluateObject(world, x, out.value, error);
            } else if constexpr (std::is_same_v<X, PrefExpr>) {
                out.value = readPref(world, hooks, x);
                return true;
            } else if constexpr (std::is_same_v<X, WorldExpr>) {
                return evaluateWorld(world, hooks, x, out, error);
            } else if constexpr (std::is_same_v<X, AnimExpr>) {
                return evaluateAnim(world, hooks, x, out.value, error);
            } else {
                // The last branch takes whatever type is left, which is PlayedExpr. A new
                // alternative in the variant needs its own branch above, or it will be handed to
                // evaluatePlayed().
                return evaluatePlayed(world, hooks, x, out.value, error);
            }
        },
        expr);
    if (ok && out.shown.empty()) out.shown = describeValue(out.value);
    return ok;
}

}  // namespace scenario
