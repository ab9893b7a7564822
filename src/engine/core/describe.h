/*
 * Builds, once per component type, a table of type-erased accessors for reaching fields and
 * operations by name. typeInfoOf<T>() creates the table and hands a Describe<T> to T::describe,
 * whose field() and method() calls wrap member pointers in lambdas. Those lambdas convert through
 * ValueTraits, where from() reports an unsuitable value by returning false and leaving its output
 * alone. Each lambda casts the Component it is given to T without a check, so an entry may only be
 * used on a component of that type or one derived from it.
 */
#pragma once
// Describe<T>: how a component type lists its fields and operations once.
//
//   void FPSPlayer::describe(engine::Describe<FPSPlayer>& d) {
//       d.field("hitPoints", &FPSPlayer::hitPoints);
//       d.method("ApplyDamage", &FPSPlayer::ApplyDamage);
//   }
//
// Field types: bool, int, float, double, std::string, glm::vec2, glm::vec3,
// glm::quat, Color, enums, Ref<...>, and std::vector of these.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/type_info.h"
#include "engine/core/value.h"

#include <algorithm>
#include <limits>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

template <typename M>
struct ValueTraits;  // only the supported types have one

template <>
struct ValueTraits<bool> {
    static constexpr ValueKind kind = ValueKind::Bool;
    static Value to(bool v) { return Value::fromBool(v); }
    // Text passes only in these four exact spellings, so "yes" or "True" is refused. Other kinds
    // go straight to asBool() and succeed.
    static bool from(const Value& v, bool& out) {
        if (v.kind == ValueKind::Text && v.text != "true" && v.text != "false" && v.text != "0" && v.text != "1")
            return false;
        out = v.asBool();
        return true;
    }
};

// Shared by the numeric types: None, Bool, Int and Float convert into each other, while text,
// vectors, objects and lists are refused.
template <typename N>
struct NumberTraits {
    static Value to(N v) {
        if constexpr (std::is_integral_v<N>)
            return Value::fromInt(static_cast<long long>(v));
        else
            return Value::fromFloat(static_cast<double>(v));
    }
    static bool from(const Value& v, N& out) {
        switch (v.kind) {
            case ValueKind::None:
            case ValueKind::Bool:
            case ValueKind::Int:
            case ValueKind::Float:
                if constexpr (std::is_integral_v<N>) {
                    long long n = v.asInt();
                    // Clamping before the cast keeps a large number at the nearest limit instead
                    // of wrapping: 3000000000 read into a 32-bit int gives 2147483647.
                    out = static_cast<N>(
                        std::clamp<long long>(n, std::numeric_limits<N>::min(), std::numeric_limits<N>::max()));
                } else {
                    out = static_cast<N>(v.asFloat());
                }
                return true;
            default:
                return false;
        }
    }
};
template <>
struct ValueTraits<int> : NumberTraits<int> {
    static constexpr ValueKind kind = ValueKind::Int;
};
template <>
struct ValueTraits<long long> : NumberTraits<long long> {
    static constexpr ValueKind kind = ValueKind::Int;
};
template <>
struct ValueTraits<float> : NumberTraits<float> {
    static constexpr ValueKind kind = ValueKind::Float;
};
template <>
struct ValueTraits<double> : NumberTraits<double> {
    static constexpr ValueKind kind = ValueKind::Float;
};

template <>
struct ValueTraits<std::string> {
    static constexpr ValueKind kind = ValueKind::Text;
    static Value to(const std::string& v) { return Value::fromText(v); }
    // Never refuses: whatever the kind, the field takes the text that asText() gives for it.
    static bool from(const Value& v, std::string& out) {
        out = v.asText();
        return true;
    }
};

template <>
struct ValueTraits<glm::vec2> {
    static constexpr ValueKind kind = ValueKind::Vec2;
    static Value to(glm::vec2 v) { return Value::fromVec2(v); }
    // Vec2 and Vec3 values are accepted for each other, here and in the vec3 version below, so a
    // described field can change between the two and still read values of the other kind.
    static bool from(const Value& v, glm::vec2& out) {
        if (v.kind != ValueKind::Vec2 && v.kind != ValueKind::Vec3 && v.kind != ValueKind::None) return false;
        out = v.asVec2();
        return true;
    }
};
template <>
struct ValueTraits<glm::vec3> {
    static constexpr ValueKind kind = ValueKind::Vec3;
    static Value to(glm::vec3 v) { return Value::fromVec3(v); }
    static bool from(const Value& v, glm::vec3& out) {
        if (v.kind != ValueKind::Vec2 && v.kind != ValueKind::Vec3 && v.kind != ValueKind::None) return false;
        out = v.asVec3();
        return true;
    }
};
template <>
struct ValueTraits<glm::quat> {
    static constexpr ValueKind kind = ValueKind::Quat;
    static Value to(glm::quat v) { return Value::fromQuat(v); }
    // Only a real quaternion or None is accepted; a Vec3 is not taken as a set of angles.
    static bool from(const Value& v, glm::quat& out) {
        if (v.kind != ValueKind::Quat && v.kind != ValueKind::None) return false;
        out = v.asQuat();
        return true;
    }
};
template <>
struct ValueTraits<Color> {
    static constexpr ValueKind kind = ValueKind::Color;
    static Value to(Color v) { return Value::fromColor(v); }
    static bool from(const Value& v, Color& out) {
        if (v.kind != ValueKind::Color && v.kind != ValueKind::None) return false;
        out = v.asColor();
        return true;
    }
};

// None and a null object both clear the Ref and count as success. An object of another type is a
// failure and leaves the Ref as it was.
template <typename T>
struct ValueTraits<Ref<T>> {
    static constexpr ValueKind kind = ValueKind::Object;
    static Value to(const Ref<T>& v) { return Value::fromObject(v.get()); }
    static bool from(const Value& v, Ref<T>& out) {
        if (v.kind == ValueKind::None) {
            out.reset();
            return true;
        }
        if (v.kind != ValueKind::Object) return false;
        if (!v.object) {
            out.reset();
            return true;
        }
        auto* t = dynamic_cast<T*>(v.object);
        if (!t) return false;
        out.reset(t);
        return true;
    }
};

// Enums travel as integers and accept the same kinds as numbers do. The number is cast without
// being matched against the enumerators.
template <typename E>
requires std::is_enum_v<E>
struct ValueTraits<E> {
    static constexpr ValueKind kind = ValueKind::Int;
    static Value to(E v) { return Value::fromInt(static_cast<long long>(v)); }
    static bool from(const Value& v, E& out) {
        long long n = 0;
        if (!NumberTraits<long long>::from(v, n)) return false;
        out = static_cast<E>(n);
        return true;
    }
};

template <typename M>
struct IsVector : std::false_type {};
template <typename E, typename A>
struct IsVector<std::vector<E, A>> : std::true_type {};

// Lets field() pick out the members that need a remap function.
template <typename M>
struct IsRef : std::false_type {};
template <typename T>
struct IsRef<Ref<T>> : std::true_type {};

// Writes into the TypeInfo it was given and is needed only while that is being filled. The stored
// lambdas capture member pointers and names, not this object, so it can go away afterwards.
template <typename T>
class Describe {
public:
    explicit Describe(TypeInfo& info) : info_(info) {}

    // Takes over the fields and operations of a described base class.
    template <typename Base>
    void base() {
        static_assert(std::is_base_of_v<Base, T>);
        // Asking for the base's table builds it first if necessary, so complete entries are
        // copied. They work on a T because their cast to Base is valid for it. Entries are
        // appended without a name check, so call base() before field() and method(): a later
        // "speed" in T then replaces the inherited one, whereas the other order would list both.
        const TypeInfo& b = typeInfoOf<Base>();
        info_.fields.insert(info_.fields.end(), b.fields.begin(), b.fields.end());
        info_.methods.insert(info_.methods.end(), b.methods.begin(), b.methods.end());
    }

    // C is deduced apart from T because a pointer to an inherited member names the class that
    // declared it, not the one being described.
    template <typename C, typename M>
    void field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f;
        f.name = std::move(name);
        if constexpr (IsVector<M>::value) {
            using E = typename M::value_type;
            f.kind = ValueTraits<E>::kind;
            f.isList = true;
            f.get = [member](const Component& c) {
                Value list;
                list.kind = ValueKind::List;
                for (const auto& e : self(c).*member) list.list.push_back(ValueTraits<E>::to(e));
                return list;
            };
            f.set = [member](Component& c, const Value& v) {
                if (v.kind != ValueKind::List) return false;
                // The new list is built aside and moved in only when every element converted.
                // Setting a vector<int> from 1, 2 and the text "x" returns false and keeps the old
                // list whole.
                M out;
                for (const auto& e : v.list) {
                    E item{};
                    if (!ValueTraits<E>::from(e, item)) return false;
                    out.push_back(std::move(item));
                }
                self(c).*member = std::move(out);
                return true;
            };
            f.size = [member](const Component& c) { return (self(c).*member).size(); };
            f.getAt = [member](const Component& c, std::size_t i) {
                const auto& list = self(c).*member;
                return i < list.size() ? ValueTraits<E>::to(list[i]) : Value{};
            };
            f.setAt = [member](Component& c, std::size_t i, const Value& v) {
                auto& list = self(c).*member;
                // Replaces existing elements only and never grows the list: with three elements,
                // indexes 0 to 2 work and 3 returns false.
                if (i >= list.size()) return false;
                E item{};
                if (!ValueTraits<E>::from(v, item)) return false;
                list[i] = std::move(item);
                return true;
            };
            // Only fields holding Refs get a remap function; for the others the entry is left
            // without one.
            if constexpr (IsRef<E>::value) {
                f.remap = [member](Component& c, const RemapFn& map) {
                    for (auto& r : self(c).*member) remapOne(r, map);
                };
            }
        } else {
            f.kind = ValueTraits<M>::kind;
            f.get = [member](const Component& c) { return ValueTraits<M>::to(self(c).*member); };
            f.set = [member](Component& c, const Value& v) {
                // Converting into a temporary keeps the member unchanged when the value is
                // refused.
                M out{};
                if (!ValueTraits<M>::from(v, out)) return false;
                self(c).*member = std::move(out);
                return true;
            };
            if constexpr (IsRef<M>::value) {
                f.remap = [member](Component& c, const RemapFn& map) { remapOne(self(c).*member, map); };
            }
        }
        replaceOrAdd(info_.fields, std::move(f));
    }

    template <typename C, typename R, typename... Args>
    void method(std::string name, R (C::*fn)(Args...)) {
        static_assert(std::is_base_of_v<C, T>);
        addMethod<R, Args...>(std::move(name), [fn](T& target, auto&&... a) { return (target.*fn)(a...); });
    }
    // Const member functions have a different pointer type, so they need this second overload;
    // both end in the same addMethod().
    template <typename C, typename R, typename... Args>
    void method(std::string name, R (C::*fn)(Args...) const) {
        static_assert(std::is_base_of_v<C, T>);
        addMethod<R, Args...>(std::move(name), [fn](T& target, auto&&... a) { return (target.*fn)(a...); });
    }

private:
    // R and Args are spelled out by the caller, since they cannot be deduced from the generic
    // lambda passed as callFn.
    template <typename R, typename... Args, typename Call>
    void addMethod(std::string name, Call callFn) {
        MethodInfo m;
        m.name = name;
        // Decaying turns a parameter such as const std::string& into std::string, which has a
        // ValueTraits and can be stored in the tuple below.
        m.params = {ValueTraits<std::decay_t<Args>>::kind...};
        m.invoke = [callFn, name](Component& c, std::span<const Value> args) -> Value {
            auto call = [&]<std::size_t... I>(std::index_sequence<I...>)->Value {
                // The tuple starts with value-initialized elements, and a missing or refused
                // argument leaves its element that way. Calling a method(int, float) with the
                // single value 5 therefore passes 5 and 0.0f. Surplus arguments are ignored.
                std::tuple<std::decay_t<Args>...> converted;
                ((I < args.size() ? (void)ValueTraits<std::decay_t<Args>>::from(args[I], std::get<I>(converted))
                                  : (void)0),
                 ...);
                T& target = self(c);
                if constexpr (std::is_same_v<R, void>) {
                    callFn(target, std::get<I>(converted)...);
                    return {};
                } else if constexpr (std::is_same_v<R, Routine>) {
                    // The routine is handed to the component under the operation's name, so
                    // stopRoutine() with that name reaches it; the caller gets an empty Value.
                    // Such a method should take its parameters by value, because a reference would
                    // point into `converted`, which is gone once this call returns while the
                    // routine may still be waiting.
                    target.startRoutine(name, callFn(target, std::get<I>(converted)...));
                    return {};
                } else {
                    return ValueTraits<std::decay_t<R>>::to(callFn(target, std::get<I>(converted)...));
                }
            };
            return call(std::index_sequence_for<Args...>{});
        };
        replaceOrAdd(info_.methods, std::move(m));
    }

    // Unchecked downcasts, cheap enough for each access; they rely on the entry being used with
    // the type it was described for.
    static T& self(Component& c) { return static_cast<T&>(c); }
    static const T& self(const Component& c) { return static_cast<const T&>(c); }

    // Points a Ref at the counterpart that map gives for its target. If map returns the same
    // object nothing changes; if it returns null or an object that is not a U, the Ref becomes
    // empty. A Ref that is already empty is skipped without calling map.
    template <typename U>
    static void remapOne(Ref<U>& ref, const RemapFn& map) {
        if (U* target = ref.get()) {
            Object* mapped = map(static_cast<Object*>(target));
            if (mapped != target) ref.reset(dynamic_cast<U*>(mapped));
        }
    }

    // Keeps names unique among the entries added through it. A replaced entry stays at its old
    // position, so an overridden base field keeps its place in the order.
    template <typename Info>
    static void replaceOrAdd(std::vector<Info>& list, Info item) {
        for (auto& existing : list) {
            if (existing.name == item.name) {
                existing = std::move(item);
                return;
            }
        }
        list.push_back(std::move(item));
    }

    TypeInfo& info_;
};

// The function-local static is built on first use, and by the language rules just once even with
// several threads. T::describe must not ask for typeInfoOf<T>() itself, as that would re-enter the
// unfinished initialization; asking for a base's table is fine.
template <typename T>
const TypeInfo& typeInfoOf() {
    static const TypeInfo info = [] {
        TypeInfo t;
        if constexpr (requires { T::kTypeName; }) t.name = T::kTypeName;
        t.hooks = hookMaskOf<T>();
        // Abstract or non-copyable types get no clone function. A clone goes through Component's
        // copy constructor, which carries over only the enabled flag, so it begins unattached, not
        // yet awake and with its own identity. Its Refs still name the original targets until they
        // are remapped.
        if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T>) {
            t.clone = [](const Component& c) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(c));
            };
        }
        Describe<T> d(t);
        // An inherited describe() that takes a Describe<Base>& does not match here, so a derived
        // type needs its own describe() that calls base<Base>().
        if constexpr (requires { T::describe(d); }) T::describe(d);
        return t;
    }();
    return info;
}

}  // namespace engine
