/*
 * Parses one token into a reference to an object, component, field or method. The functions call
 * one another: a field or method is a component plus a member name, a component may carry an
 * object, and an object may itself be a field, so parsing moves leftwards over ever shorter
 * slices. Fields and methods split at the last unquoted dot, components at the last unquoted
 * colon, which leaves room for nested references on the left. Whether the names exist is not
 * looked at here.
 */
#include "scenario/reference.h"

#include <charconv>

namespace scenario {

namespace {

constexpr const char* kObjectForms = "an object is NAME, PATH, tag:TAG or COMPONENT.FIELD";

// Asked of a name after the token has been split. A separator still in it, outside quotes, means
// the token has more parts than its form allows.
bool hasSplitter(const Token& t) {
    return t.findUnquoted(':') != std::string::npos || t.findUnquoted('.') != std::string::npos ||
           t.findUnquoted('[') != std::string::npos || t.findUnquoted(']') != std::string::npos;
}

// "NAME" or "NAME[INDEX]" after the last dot.
bool parseMember(const Token& member, const std::string& whole, std::string& name, std::optional<std::size_t>& index,
                 std::string& error) {
    Token body = member;
    // A quoted `]` at the end belongs to the name and starts no index.
    if (!member.text.empty() && member.text.back() == ']' && !member.quoted.back()) {
        std::size_t open = member.rfindUnquoted('[');
        // For `KilledEnemies[3]` open is 13, so this takes `3]` and pop_back leaves `3`. Without a
        // `[` the whole text is taken, and the test on open below refuses it.
        std::string digits = member.text.substr(open == std::string::npos ? 0 : open + 1);
        digits.pop_back();
        std::size_t value = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (open == std::string::npos || digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
            error = "bad index in '" + whole + "' (an index is a whole number 0 or more, as in KilledEnemies[3])";
            return false;
        }
        index = value;
        body = member.slice(0, open);
    }
    if (body.text.empty()) {
        error = "missing name after the dot in '" + whole + "'";
        return false;
    }
    if (hasSplitter(body)) {
        error = "'" + whole + "' is not COMPONENT.NAME";
        return false;
    }
    name = body.text;
    return true;
}

}  // namespace

bool parseObjectRef(const Token& token, ObjectRef& out, std::string& error) {
    out = {};
    out.text = token.raw;
    if (token.text.empty()) {
        error = "empty object name";
        return false;
    }
    // A field of a component, also of one addressed by tag (tag:Flesh:DearController.head).
    if (token.findUnquoted('.') != std::string::npos) {
        // Dots are looked for before `tag:` and colons, because the component in front of the dot
        // may contain both. The field is held by pointer since a FieldRef can itself contain an
        // ObjectRef.
        auto field = std::make_shared<FieldRef>();
        if (!parseFieldRef(token, *field, error)) return false;
        out.kind = ObjectRef::Kind::Field;
        out.field = std::move(field);
        return true;
    }
    if (token.startsUnquoted("tag:")) {
        Token tag = token.slice(4);
        if (tag.text.empty()) {
            error = "missing tag in '" + token.raw + "'";
            return false;
        }
        // `tag:Flesh:DearController` has a second colon and so means a component on the tagged
        // object.
        if (tag.findUnquoted(':') != std::string::npos) {
            error = "'" + token.raw + "' names a component or field, not an object; " + kObjectForms;
            return false;
        }
        out.kind = ObjectRef::Kind::Tag;
        out.name = tag.text;
        return true;
    }
    if (token.findUnquoted(':') != std::string::npos) {
        error = "'" + token.raw + "' names a component, not an object; " + kObjectForms;
        return false;
    }
    // A path such as Canvas/MainPanel is stored whole under Name; telling it from a plain name is
    // left to the lookup.
    out.kind = ObjectRef::Kind::Name;
    out.name = token.text;
    return true;
}

bool parseComponentRef(const Token& token, ComponentRef& out, std::string& error) {
    out = {};
    out.text = token.raw;
    // In `tag:Flesh:DearController` the last colon is at 9, giving the type DearController and the
    // object `tag:Flesh`.
    std::size_t colon = token.rfindUnquoted(':');
    Token type = colon == std::string::npos ? token : token.slice(colon + 1);
    if (type.text.empty()) {
        error = "missing component type in '" + token.raw + "' (a component is TYPE or OBJECT:TYPE)";
        return false;
    }
    if (hasSplitter(type)) {
        error = "'" + token.raw + "' is not a component (TYPE or OBJECT:TYPE)";
        return false;
    }
    out.type = type.text;
    // object stays empty, which stands for the first component of this type on whichever object
    // has it.
    if (colon == std::string::npos) return true;
    Token object = token.slice(0, colon);
    // `tag:Flesh` alone splits into object `tag` and type Flesh. It is caught here so that it is
    // not read as a component on an object called tag.
    if (object.isBare("tag")) {
        error = "'" + token.raw + "' names an object; a component on it is " + token.raw + ":TYPE";
        return false;
    }
    ObjectRef ref;
    if (!parseObjectRef(object, ref, error)) return false;
    out.object = std::move(ref);
    return true;
}

bool parseFieldRef(const Token& token, FieldRef& out, std::string& error) {
    out = {};
    out.text = token.raw;
    // `Door.target:Light.color` gives the field color on `Door.target:Light`, whose object is in
    // turn the field target of Door.
    std::size_t dot = token.rfindUnquoted('.');
    if (dot == std::string::npos) {
        error = "'" + token.raw + "' is not a field (COMPONENT.FIELD or COMPONENT.FIELD[INDEX])";
        return false;
    }
    if (!parseMember(token.slice(dot + 1), token.raw, out.field, out.index, error)) return false;
    return parseComponentRef(token.slice(0, dot), out.component, error);
}

bool parseMethodRef(const Token& token, MethodRef& out, std::string& error) {
    out = {};
    out.text = token.raw;
    std::size_t dot = token.rfindUnquoted('.');
    if (dot == std::string::npos) {
        error = "'" + token.raw + "' is not an operation (COMPONENT.METHOD)";
        return false;
    }
    // parseMember accepts an index for the sake of fields; it is collected here only to be refused
    // with a fitting message.
    std::optional<std::size_t> index;
    if (!parseMember(token.slice(dot + 1), token.raw, out.method, index, error)) return false;
    if (index) {
        error = "an operation takes no index: '" + token.raw + "'";
        return false;
    }
    return parseComponentRef(token.slice(0, dot), out.component, error);
}

}  // namespace scenario
