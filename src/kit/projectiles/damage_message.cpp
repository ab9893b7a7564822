/*
 * Finds and calls a component's "ApplyDamage" through its type description, so sender and receiver
 * share no type. Both the search and the call go through damageOperation(), so they agree on what
 * counts as a receiver. The parameter count alone picks the form of the call.
 */
#include "kit/projectiles/damage_message.h"

#include "engine/core/scene_object.h"
#include "engine/core/type_info.h"

#include <array>

namespace kit {

namespace {
constexpr const char* kOperation = "ApplyDamage";

// Only the number of parameters is checked, not their types. A form added here also needs its own
// case in sendDamage(), where the default takes the one with eight.
const engine::MethodInfo* damageOperation(const engine::Component& component) {
    const engine::MethodInfo* m = component.typeInfo().method(kOperation);
    if (!m) return nullptr;
    const std::size_t n = m->params.size();
    return n == 1 || n == 3 || n == 8 ? m : nullptr;
}
}  // namespace

bool takesDamage(const engine::Component& component) {
    return damageOperation(component) != nullptr;
}

// Walks from the object up to the root, so a hit on a limb finds the creature above it. Inactive
// or disabled components are passed over, and the nearest level wins.
engine::Component* damageReceiverOf(engine::SceneObject& object) {
    for (engine::SceneObject* o = &object; o; o = o->parent())
        for (const auto& c : o->components())
            if (c->isActiveAndEnabled() && takesDamage(*c)) return c.get();
    return nullptr;
}

bool sendDamage(engine::Component& receiver, const DamageMessage& message) {
    const engine::MethodInfo* m = damageOperation(receiver);
    if (!m) return false;
    using engine::Value;
    switch (m->params.size()) {
        case 1: {
            const std::array<Value, 1> args{Value::fromFloat(message.damage)};
            m->invoke(receiver, args);
            break;
        }
        case 3: {
            // The message has no melee flag, so the last argument is always false.
            const std::array<Value, 3> args{Value::fromFloat(message.damage), Value::fromObject(message.attacker),
                                            Value::fromBool(false)};
            m->invoke(receiver, args);
            break;
        }
        default: {
            // The order must match the receiver's parameters. The hit body is sent as none, since
            // the message does not carry one.
            const std::array<Value, 8> args{Value::fromFloat(message.damage),
                                            Value::fromVec3(message.attackDir),
                                            Value::fromVec3(message.attackerPos),
                                            Value::fromObject(message.attacker),
                                            Value::fromBool(message.isPlayer),
                                            Value::fromBool(message.isExplosion),
                                            Value::none(),
                                            Value::fromFloat(message.bodyForce)};
            m->invoke(receiver, args);
            break;
        }
    }
    return true;
}

}  // namespace kit
