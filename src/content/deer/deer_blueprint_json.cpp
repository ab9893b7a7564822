/*
 * Turns one JSON object into a DeerBlueprint, stopping at the first problem and leaving its text
 * in the caller's error string. readDeerBlueprint passes the entry through a small Reader whose
 * methods return true to go on, so checks chain with || and a failure falls straight out. Position
 * and heading are read before the paths, because a deer without paths gets loops computed from
 * those two. Fields are written into the blueprint as they are read, so after a failure it may be
 * partly filled.
 */
#include "content/deer/deer_blueprint_json.h"

#include "content/data/json_read.h"
#include "engine/core/transform.h"

#include <fmt/format.h>

#include <cmath>
#include <numbers>

namespace content {

namespace {
using nlohmann::json;

// Indexed in DeerPath order, since the same index picks the slot in DeerBlueprint::paths.
constexpr const char* kPathKeys[kDeerPathCount] = {"roaming", "flee", "escape"};

// Holds a view and a reference, not copies, so a Reader must not outlive the strings it was made
// from.
struct Reader {
    std::string_view where;
    std::string& error;

    // The result is false on each call, which lets a caller report and leave with one return
    // statement.
    bool fail(std::string_view key, std::string_view what) {
        error = fmt::format("{}.{}: {}", where, key, what);
        return false;
    }
    bool point(const json& j, std::string_view key, glm::vec3& out) {
        std::string problem = json_read::vec3(j, out);
        return problem.empty() || fail(key, problem);
    }
    // A missing key leaves the blueprint's default standing. A number or a quoted "true" is an
    // error and is not converted.
    bool flag(const json& entry, const char* key, bool& out) {
        auto it = entry.find(key);
        if (it == entry.end()) return true;
        if (!it->is_boolean()) return fail(key, fmt::format("expected true or false, got {}", json_read::excerpt(*it)));
        out = it->get<bool>();
        return true;
    }
    bool text(const json& entry, const char* key, std::string& out) {
        auto it = entry.find(key);
        if (it == entry.end()) return fail(key, "is missing");
        // The type test has to come first: get_ref throws when the value is not a string.
        if (!it->is_string() || it->get_ref<const std::string&>().empty())
            return fail(key, "expected a non-empty text");
        out = it->get<std::string>();
        return true;
    }
    // Either the whole "paths" key is missing and all three loops are made up, or all three lists
    // must be there with at least one point each.
    bool paths(const json& entry, DeerBlueprint& out) {
        auto it = entry.find("paths");
        if (it == entry.end()) {
            out.paths = defaultDeerPaths(out.position, out.heading);
            return true;
        }
        if (!it->is_object()) return fail("paths", "expected {\"roaming\": [...], \"flee\": [...], \"escape\": [...]}");
        for (std::size_t i = 0; i < kDeerPathCount; ++i) {
            const std::string key = fmt::format("paths.{}", kPathKeys[i]);
            auto list = it->find(kPathKeys[i]);
            if (list == it->end()) return fail(key, "is missing");
            if (!list->is_array() || list->empty()) return fail(key, "expected a list of at least one [x, y, z]");
            // Sized up front so each point can be read straight into its slot.
            out.paths[i].resize(list->size());
            for (std::size_t p = 0; p < list->size(); ++p)
                if (!point((*list)[p], fmt::format("{}[{}]", key, p), out.paths[i][p])) return false;
        }
        // Runs after the required three were found, so it catches extras. An added "sleep" fails
        // here, while "fle" written for "flee" has already failed above as missing.
        for (auto& [key, value] : it->items()) {
            (void)value;
            if (key != kPathKeys[0] && key != kPathKeys[1] && key != kPathKeys[2])
                return fail("paths", fmt::format("unknown path \"{}\" (roaming, flee, escape)", key));
        }
        return true;
    }
};
}  // namespace

bool readDeerBlueprint(const json& entry, std::string_view where, DeerBlueprint& out, std::string& error) {
    Reader read{where, error};
    if (!entry.is_object()) {
        error = fmt::format("{}: expected an object", where);
        return false;
    }
    if (!read.text(entry, "name", out.name) || !read.text(entry, "tag", out.tag)) return false;
    // The match is exact because forbidden() compares the tag with the same literal; "not flesh"
    // would otherwise count as an ordinary deer.
    if (out.tag != "Flesh" && out.tag != "Not Flesh")
        return read.fail("tag", fmt::format("expected \"Flesh\" or \"Not Flesh\", got \"{}\"", out.tag));
    auto position = entry.find("position");
    if (position == entry.end()) return read.fail("position", "is missing");
    if (!read.point(*position, "position", out.position)) return false;
    if (auto heading = entry.find("heading"); heading != entry.end()) {
        if (std::string problem = json_read::number(*heading, out.heading, -3600.0f, 3600.0f); !problem.empty())
            return read.fail("heading", "degrees: " + problem);
    }
    if (!read.flag(entry, "antlers", out.antlers) || !read.flag(entry, "punishHit", out.punishHit)) return false;
    if (auto coat = entry.find("coat"); coat != entry.end()) {
        // Comparing the JSON value itself means a coat that is a number or null is simply unequal
        // and ends in the error branch, with no exception thrown.
        if (*coat == "brown")
            out.coat = DeerCoat::Brown;
        else if (*coat == "white")
            out.coat = DeerCoat::White;
        else
            return read.fail("coat", fmt::format("expected \"brown\" or \"white\", got {}", json_read::excerpt(*coat)));
    }
    // Has to wait until both tag and punishHit are read. On a "Flesh" deer bodyLayer() would
    // ignore the flag without a word.
    if (out.punishHit && !out.forbidden())
        return read.fail("punishHit", "only an animal tagged \"Not Flesh\" can punish a hit");
    return read.paths(entry, out);
}

std::array<std::vector<glm::vec3>, kDeerPathCount> defaultDeerPaths(glm::vec3 position, float heading) {
    const glm::vec3 ahead = engine::eulerToQuat({0.0f, heading, 0.0f}) * glm::vec3(0.0f, 0.0f, 1.0f);
    // Six points 60 degrees apart on a level circle, with 0 degrees along +z. The height stays
    // that of the centre.
    auto loop = [](glm::vec3 centre, float radius, float startDegrees) {
        constexpr int kPoints = 6;
        std::vector<glm::vec3> points;
        for (int i = 0; i < kPoints; ++i) {
            const float a =
                (startDegrees + 360.0f * static_cast<float>(i) / kPoints) * std::numbers::pi_v<float> / 180.0f;
            points.push_back(centre + glm::vec3(std::sin(a), 0.0f, std::cos(a)) * radius);
        }
        return points;
    };
    // The roaming circle passes through the deer's own spot. At the origin with heading 0 its
    // centre is (0, 0, 12) and its first angle 180 degrees, so point 0 is (0, 0, 12 - 12), where
    // the deer stands. The flee loop begins at its far side, 45 + 20 = 65 ahead, and the escape
    // loop at 50 + 20 = 70 behind.
    return {loop(position + ahead * 12.0f, 12.0f, heading + 180.0f), loop(position + ahead * 45.0f, 20.0f, heading),
            loop(position - ahead * 50.0f, 20.0f, heading + 180.0f)};
}

}  // namespace content
