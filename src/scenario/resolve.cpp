/*
 * Finds what parsed references name in a world, then reads, writes or calls it. The lookups build
 * on one another: requireField uses requireComponent, which uses requireObject and findObject, and
 * an object given as a field leads back to requireField to read what that field holds. writeField
 * and callMethod turn script literals into values through literalValue, which may look up objects
 * and components in the same way. Reasons for failure travel up in error, and some callers put the
 * field or argument concerned in front.
 */
#include "scenario/resolve.h"

#include "scenario/literal.h"

namespace scenario {

namespace {

// An object waiting to be destroyed can still be listed by the world; the lookups here treat it as
// already gone.
bool live(const engine::SceneObject& o) {
    return !o.destroyPending();
}

std::string quoted(const std::string& s) {
    return "'" + s + "'";
}

// A component counts as the object it sits on. Null, or an object of some other type, gives null,
// because dynamic_cast passes null through.
engine::SceneObject* objectOf(engine::Object* o) {
    if (auto* so = dynamic_cast<engine::SceneObject*>(o)) return so;
    if (auto* c = dynamic_cast<engine::Component*>(o)) return &c->object();
    return nullptr;
}

// Without a slash only the object's own name is compared, with one its full path. A leading slash
// is optional: `/Canvas/MainPanel` and `Canvas/MainPanel` match the same object.
bool matchesNameOrPath(const engine::SceneObject& o, std::string_view nameOrPath) {
    if (nameOrPath.find('/') == std::string_view::npos) return o.name() == nameOrPath;
    if (nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
    return o.path() == nameOrPath;
}

// The value of a field that must hold an object (or a component, whose object counts).
bool heldObject(engine::World& world, const FieldRef& ref, engine::Object*& out, std::string& error) {
    FieldTarget field;
    if (!requireField(world, ref, field, error)) return false;
    // Tested before reading, so a number field is reported as the wrong kind and not as an empty
    // reference.
    if (field.info->kind != engine::ValueKind::Object) {
        error = ref.text + " holds " + engine::valueKindName(field.info->kind) + " values, not objects";
        return false;
    }
    engine::Value v;
    if (!readField(field, v, error)) return false;
    out = v.object;
    return true;
}

}  // namespace

// True with a null out means the lookup worked and found nothing; error then says what was
// missing. False means the reference could not be followed, for example because its field does not
// exist. Callers for whom absence is a valid answer rely on this difference.
bool findObject(engine::World& world, const ObjectRef& ref, engine::SceneObject*& out, std::string& error) {
    out = nullptr;
    switch (ref.kind) {
        case ObjectRef::Kind::Name:
            out = world.findAny(ref.name);
            if (out && !live(*out)) out = nullptr;
            if (!out) error = "no object " + quoted(ref.name);
            return true;
        case ObjectRef::Kind::Tag:
            out = world.findAnyWithTag(ref.name);
            if (out && !live(*out)) out = nullptr;
            if (!out) error = "no object tagged " + quoted(ref.name);
            return true;
        case ObjectRef::Kind::Field: {
            engine::Object* held = nullptr;
            if (!heldObject(world, *ref.field, held, error)) return false;
            out = objectOf(held);
            if (!out) error = ref.text + " holds no object";
            return true;
        }
    }
    return false;
}

// Turns "found nothing" into a failure, reusing the message findObject has already written.
bool requireObject(engine::World& world, const ObjectRef& ref, engine::SceneObject*& out, std::string& error) {
    return findObject(world, ref, out, error) && out;
}

bool requireComponent(engine::World& world, const ComponentRef& ref, engine::Component*& out, std::string& error) {
    out = nullptr;
    // With an object given, only that object is searched, whether it is active or not.
    if (ref.object) {
        engine::SceneObject* object = nullptr;
        if (!requireObject(world, *ref.object, object, error)) return false;
        out = object->getComponent(ref.type);
        if (!out) error = "object " + quoted(object->name()) + " has no component " + ref.type;
        return out != nullptr;
    }
    // Two passes over the world: an inactive object's component is taken only when no active
    // object has one. Within a pass the order of world.objects() decides.
    for (bool active : {true, false})
        for (const auto& o : world.objects())
            if (o->activeInHierarchy() == active && live(*o))
                if ((out = o->getComponent(ref.type))) return true;
    error = "no component " + ref.type + " in the scene";
    return false;
}

// Counts active objects only. A field reference gives 0 or 1, and a field holding nothing counts
// as 0 without failing, so error may contain text even though the result is true.
bool countObjects(engine::World& world, const ObjectRef& ref, int& out, std::string& error) {
    out = 0;
    if (ref.kind == ObjectRef::Kind::Field) {
        engine::SceneObject* object = nullptr;
        if (!findObject(world, ref, object, error)) return false;
        out = object && object->activeInHierarchy() ? 1 : 0;
        return true;
    }
    for (const auto& o : world.objects()) {
        if (!o->activeInHierarchy() || !live(*o)) continue;
        bool match = ref.kind == ObjectRef::Kind::Tag ? o->tag() == ref.name : matchesNameOrPath(*o, ref.name);
        if (match) ++out;
    }
    return true;
}

// Settles the component, then the field, then whether an index fits the field at all. The index is
// not compared with the list's size here; readField and writeField do that at each access. The
// target points straight at the component, so use it only while that component exists.
bool requireField(engine::World& world, const FieldRef& ref, FieldTarget& out, std::string& error) {
    out = {};
    if (!requireComponent(world, ref.component, out.component, error)) return false;
    const engine::TypeInfo& type = out.component->typeInfo();
    out.info = type.field(ref.field);
    if (!out.info) {
        error = type.name + " has no field " + quoted(ref.field);
        return false;
    }
    out.index = ref.index;
    out.text = ref.text;
    if (out.info->isList && !ref.index) {
        error = ref.text + " is a list; give an index, as in " + ref.text + "[0]";
        return false;
    }
    if (!out.info->isList && ref.index) {
        error = type.name + "." + ref.field + " is not a list and takes no index";
        return false;
    }
    return true;
}

bool readField(const FieldTarget& field, engine::Value& out, std::string& error) {
    // For a target from requireField, no index means the field is not a list.
    if (!field.index) {
        out = field.info->get(*field.component);
        return true;
    }
    std::size_t size = field.info->size(*field.component);
    // Entries count from 0, so a list of 3 refuses index 3 and its last is 2.
    if (*field.index >= size) {
        error = "index " + std::to_string(*field.index) + " is past the end of " + field.text + " (it has " +
                std::to_string(size) + (size == 1 ? " entry)" : " entries)");
        return false;
    }
    out = field.info->getAt(*field.component, *field.index);
    return true;
}

// Kinds other than Object need no world and go straight to convertLiteral. An object literal is
// tried as `none`, then as an object, then as OBJECT:TYPE.
bool literalValue(engine::World& world, const Token& literal, engine::ValueKind kind, engine::Value& out,
                  std::string& error) {
    if (kind != engine::ValueKind::Object) return convertLiteral(literal, kind, out, error);
    if (literal.isBare("none")) {
        out = engine::Value::fromObject(nullptr);
        return true;
    }
    ObjectRef object;
    // Kept apart from error because a token that is no object may still be a component. If that
    // fails too, this first message is the one reported.
    std::string objectError;
    if (parseObjectRef(literal, object, objectError)) {
        engine::SceneObject* found = nullptr;
        // A token with the form of an object is settled here: if no such object exists, the
        // component form is not tried.
        if (!requireObject(world, object, found, error)) return false;
        out = engine::Value::fromObject(found);
        return true;
    }
    ComponentRef component;
    // The colon is required, as a bare type name looks just like an object name and has been taken
    // as one above.
    if (literal.findUnquoted(':') != std::string::npos && parseComponentRef(literal, component, error)) {
        engine::Component* found = nullptr;
        if (!requireComponent(world, component, found, error)) return false;
        out = engine::Value::fromObject(found);
        return true;
    }
    error = objectError;
    return false;
}

bool writeField(engine::World& world, const FieldTarget& field, const Token& literal, std::string& error) {
    engine::Value value;
    if (!literalValue(world, literal, field.info->kind, value, error)) {
        // Puts the field and its kind in front of the reason, so the message also tells what was
        // expected.
        error = field.text + " (" + engine::valueKindName(field.info->kind) + "): " + error;
        return false;
    }
    if (field.index) {
        std::size_t size = field.info->size(*field.component);
        if (*field.index >= size) {
            error = "index " + std::to_string(*field.index) + " is past the end of " + field.text + " (it has " +
                    std::to_string(size) + (size == 1 ? " entry)" : " entries)");
            return false;
        }
    }
    // Writes to the list entry or the plain field and tells whether the field accepted the value.
    auto store = [&](const engine::Value& v) {
        return field.index ? field.info->setAt(*field.component, *field.index, v)
                           : field.info->set(*field.component, v);
    };
    if (store(value)) {
        // An int field may be narrower than the number written; reading it back tells.
        engine::Value back;
        // If 300 went into an unsigned 8-bit field that keeps the low bits, it would read back as
        // 44 and be reported here.
        if (field.info->kind == engine::ValueKind::Int && readField(field, back, error) &&
            back.number != value.number) {
            error = field.text + " cannot hold " + literal.raw + ": it is too large for the field";
            return false;
        }
        return true;
    }
    // A reference to a component type takes the first fitting component of the object.
    if (auto* object = dynamic_cast<engine::SceneObject*>(value.object))
        for (const auto& c : object->components())
            if (store(engine::Value::fromObject(c.get()))) return true;
    // Reached when the field refused the value and, if the value was an object, each of its
    // components as well.
    error = field.text + " cannot hold " + literal.raw;
    return false;
}

bool callMethod(engine::World& world, const MethodRef& ref, std::span<const Token> arguments, std::string& error) {
    engine::Component* component = nullptr;
    if (!requireComponent(world, ref.component, component, error)) return false;
    const engine::TypeInfo& type = component->typeInfo();
    const engine::MethodInfo* method = type.method(ref.method);
    if (!method) {
        error = type.name + " has no operation " + quoted(ref.method);
        return false;
    }
    // Too many arguments are an error, but fewer are let through; invoke then receives a list
    // shorter than the method's parameters.
    if (arguments.size() > method->params.size()) {
        std::size_t n = method->params.size();
        error = type.name + "." + ref.method + " takes " + std::to_string(n) + (n == 1 ? " argument" : " arguments") +
                ", got " + std::to_string(arguments.size());
        return false;
    }
    std::vector<engine::Value> values(arguments.size());
    // All arguments are converted before the call, so a bad third argument means the method does
    // not run at all. Messages count arguments from 1.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (!literalValue(world, arguments[i], method->params[i], values[i], error)) {
            error = "argument " + std::to_string(i + 1) + " of " + type.name + "." + ref.method + " (" +
                    engine::valueKindName(method->params[i]) + "): " + error;
            return false;
        }
    }
    method->invoke(*component, values);
    return true;
}

}  // namespace scenario
