/*
 * Turns the missions JSON into MissionsData, checking values on the way in. loadMissionsFile gets
 * the JSON root and hands it to readMissions, which walks the mission list through one Reader that
 * holds the file label and a reference to the result's error text. A false return travels straight
 * up through the readers, so the first problem ends the reading and its message is the one the
 * caller sees. On failure the missions are back at their defaults, so look at the error before
 * using them.
 */
#include "content/level/mission_data.h"

#include "content/data/data_files.h"
#include "content/data/json_read.h"
#include "content/deer/deer_blueprint_json.h"
#include "content/landscape/setting.h"

#include <fmt/format.h>

#include <cmath>

namespace content {

namespace {
using nlohmann::json;

// The missions array in the header has 18 entries so that numbers 1 to 17 index it directly;
// raising this count needs a larger array there too.
constexpr int kMissionCount = 17;
constexpr float kMaxTimeLimit = 24 * 3600.0f;
constexpr int kMaxDeer = 64;
constexpr int kMaxRule = 9;  // the rule numbers the game knows (1 switches every rule off)
// Indexed like blueprint.paths, so the order here has to follow that array. The names serve only
// in messages.
constexpr const char* kDeerPathNames[kDeerPathCount] = {"roaming", "flee", "escape"};

// Each reader returns false with a message of what is wrong at `where`.
struct Reader {
    // A view and a reference: the label's text and the error string must both outlive the Reader.
    std::string_view file;
    std::string& error;

    // Returns false whatever it is given, so a reader can report and give up in one return
    // statement.
    bool fail(std::string_view where, std::string_view what) {
        error = fmt::format("{}: {}: {}", file, where, what);
        return false;
    }
    // An empty problem text means success; only a non-empty one reaches fail.
    bool check(std::string_view where, const std::string& problem) { return problem.empty() || fail(where, problem); }
    bool vec3(const json& j, std::string_view where, glm::vec3& out) { return check(where, json_read::vec3(j, out)); }
    bool number(const json& j, std::string_view where, float& out, float min, float max) {
        return check(where, json_read::number(j, out, min, max));
    }
    bool integer(const json& j, std::string_view where, int& out, int min, int max) {
        return check(where, json_read::integer(j, out, min, max));
    }
    // On the mission's own ground: the navigation and terrain are built there.
    bool onGround(glm::vec3 p, glm::vec3 start, std::string_view where) {
        // Each axis is measured on its own, so the reach is a box around the start, not a circle.
        // From a start at the origin, (200, 0, 200) passes although it is some 283 m away, while
        // (241, 0, 0) is refused; exactly 240 still passes.
        const glm::vec3 d = p - start;
        if (std::abs(d.x) > kMissionReach || std::abs(d.z) > kMissionReach || std::abs(d.y) > kMissionReach)
            return fail(where, fmt::format("[{}, {}, {}] is more than {} m from the mission's start", p.x, p.y, p.z,
                                           kMissionReach));
        return true;
    }
    // For required keys. The pointer leads into the JSON object and lives no longer than it; null
    // means the message is already set, so callers just return false.
    const json* member(const json& object, const char* key, std::string_view where) {
        auto it = object.find(key);
        if (it == object.end()) {
            fail(where, fmt::format("\"{}\" is missing", key));
            return nullptr;
        }
        return &*it;
    }
    // For optional keys: an absent one counts as success and leaves `out` as it was. Only the
    // outer shape is checked here; the entries inside are first tried when applyFields puts them
    // on a built deer.
    bool fields(const json& object, const char* key, std::string_view where, json& out) {
        auto it = object.find(key);
        if (it == object.end()) return true;
        if (!it->is_object())
            return fail(fmt::format("{}.{}", where, key), "expected an object of \"Type.field\": value");
        out = *it;
        return true;
    }

    // Name, tag and position are required, heading and "set" are not. The distance from the start
    // is left to mission(), which knows the start point.
    bool deer(const json& j, const std::string& where, DeerData& out) {
        if (!j.is_object()) return fail(where, "expected an object");
        const json* name = member(j, "name", where);
        if (!name) return false;
        if (!name->is_string() || name->get_ref<const std::string&>().empty())
            return fail(where + ".name", "expected a non-empty text");
        out.name = name->get<std::string>();
        const json* tag = member(j, "tag", where);
        if (!tag) return false;
        if (!tag->is_string() || (*tag != "Flesh" && *tag != "Not Flesh"))
            return fail(where + ".tag",
                        fmt::format("expected \"Flesh\" or \"Not Flesh\", got {}", json_read::excerpt(*tag)));
        out.tag = tag->get<std::string>();
        const json* position = member(j, "position", where);
        if (!position || !vec3(*position, where + ".position", out.position)) return false;
        // Fails only when a heading is present and bad; without one the default of 0 degrees
        // stays.
        if (auto it = j.find("heading");
            it != j.end() && !number(*it, where + ".heading", out.heading, -3600.0f, 3600.0f))
            return false;
        std::string problem;
        // The place is passed in, so just the file label is put before the message that comes
        // back.
        if (!readDeerBlueprint(j, where, out.blueprint, problem)) {
            error = fmt::format("{}: {}", file, problem);
            return false;
        }
        return fields(j, "set", where, out.fields);
    }

    // Fills the slot chosen by the entry's own number, not by its place in the list, so missions
    // may be listed in any order. A failure can leave the slot half filled; readMissions then
    // clears them all.
    bool mission(const json& j, const std::string& entry, MissionsData& data) {
        if (!j.is_object()) return fail(entry, "expected an object");
        const json* number = member(j, "mission", entry);
        int n = 0;
        // The range check has to come before the number is used as an array index below.
        if (!number || !integer(*number, entry + ".mission", n, 1, kMissionCount)) return false;
        // Messages name the mission from here on.
        const std::string where = fmt::format("mission {}, {}", n, entry);
        MissionData& m = data.missions[static_cast<std::size_t>(n)];
        // A slot that was read in full has a time limit above 0, so a second entry with the same
        // number is caught here before it overwrites the first.
        if (!m.deer.empty() || m.timeLimit > 0.0f)
            return fail(where + ".mission", fmt::format("mission {} is listed twice", n));

        // Read before the deer, because their positions and path points are measured from it.
        const json* start = member(j, "start", where);
        if (!start || !vec3(*start, where + ".start", m.start)) return false;
        const json* limit = member(j, "timeLimit", where);
        // The local pointer `number` hides the method of that name, hence `this->`.
        if (!limit || !this->number(*limit, where + ".timeLimit", m.timeLimit, 0.0f, kMaxTimeLimit)) return false;
        // Zero is refused on its own because a limit of 0 marks a slot as not yet read, both in
        // the duplicate test above and in the search for missing missions.
        if (m.timeLimit <= 0.0f) return fail(where + ".timeLimit", "must be above 0 seconds");
        const json* target = member(j, "killTarget", where);
        if (!target || !integer(*target, where + ".killTarget", m.killTarget, 1, kMaxDeer)) return false;
        const json* rule = member(j, "rule", where);
        if (!rule || !integer(*rule, where + ".rule", m.rule, 1, kMaxRule)) return false;
        if (auto it = j.find("setting"); it != j.end()) {
            // The type test must stay first: get_ref throws on a value that is not a string.
            if (!it->is_string() || !findSetting(it->get_ref<const std::string&>())) {
                std::string known;
                for (const Setting& s : allSettings())
                    known += fmt::format("{}\"{}\"", known.empty() ? "" : ", ", s.name);
                return fail(where + ".setting",
                            fmt::format("expected one of {}, got {}", known, json_read::excerpt(*it)));
            }
            m.setting = it->get<std::string>();
        }

        const json* herd = member(j, "deer", where);
        if (!herd) return false;
        if (!herd->is_array()) return fail(where + ".deer", "expected a list of deer");
        if (herd->size() > static_cast<std::size_t>(kMaxDeer))
            return fail(where + ".deer", fmt::format("{} deer, more than {}", herd->size(), kMaxDeer));
        // Sized once up front, so each deer is read straight into its final place.
        m.deer.resize(herd->size());
        int counted = 0;
        for (std::size_t i = 0; i < herd->size(); ++i) {
            const std::string place = fmt::format("{}.deer[{}]", where, i);
            if (!deer((*herd)[i], place, m.deer[i])) return false;
            if (!onGround(m.deer[i].position, m.start, place + ".position")) return false;
            // Path points must keep within the same reach as the deer itself, and a message names
            // the path and the point, such as "paths.flee[2]".
            for (std::size_t k = 0; k < kDeerPathCount; ++k)
                for (std::size_t p = 0; p < m.deer[i].blueprint.paths[k].size(); ++p)
                    if (!onGround(m.deer[i].blueprint.paths[k][p], m.start,
                                  fmt::format("{}.paths.{}[{}]", place, kDeerPathNames[k], p)))
                        return false;
            if (m.deer[i].tag == "Flesh") ++counted;
        }
        // With a kill target of 3 and five deer of which two are "Flesh", counted is 2 and the
        // mission is refused, since the target could not be reached.
        if (counted < m.killTarget)
            return fail(where, fmt::format("kill target {} but only {} deer tagged \"Flesh\"", m.killTarget, counted));
        return true;
    }
};
}  // namespace

MissionsData readMissions(const json& root, std::string_view fileLabel) {
    MissionsData data;
    data.file = std::string(fileLabel);
    Reader read{fileLabel, data.error};
    // Drops whatever missions were read so far but keeps the error and the file label, and returns
    // a copy of the result.
    auto bad = [&data] {
        data.missions = {};
        return data;
    };
    if (!root.is_object()) {
        read.fail("top level", "expected an object with \"missions\"");
        return bad();
    }
    if (!read.fields(root, "deerDefaults", "top level", data.deerFields)) return bad();
    if (!read.fields(root, "player", "top level", data.playerFields)) return bad();
    const json* list = read.member(root, "missions", "top level");
    if (!list) return bad();
    if (!list->is_array()) {
        read.fail("missions", "expected a list of missions");
        return bad();
    }
    for (std::size_t i = 0; i < list->size(); ++i)
        if (!read.mission((*list)[i], fmt::format("missions[{}]", i), data)) return bad();
    // Duplicates were refused above, so this finds the gaps: if no entry has number 5, slot 5
    // still has its default limit of 0 and the read fails with "mission 5 is missing".
    for (int n = 1; n <= kMissionCount; ++n) {
        if (data.missions[static_cast<std::size_t>(n)].timeLimit <= 0.0f) {
            read.fail("missions", fmt::format("mission {} is missing", n));
            return bad();
        }
    }
    return data;
}

MissionsData loadMissionsFile() {
    auto file = dataFile("missions.json");
    MissionsData data;
    data.file = displayName(file);
    // When this yields nothing, the result goes back with default missions and whatever message
    // readJsonFile put in the error.
    std::optional<json> root = readJsonFile(file, data.error);
    if (!root) return data;
    return readMissions(*root, displayName(file));
}

}  // namespace content
