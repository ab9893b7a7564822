/*
 * Reads the store and links files and turns them into checked values, or into fallback values with
 * a message. loadStoreFile() and loadLinksFile() share loadFile(), which reads the text and hands
 * it to the matching parse function; the parse functions do the checking and also work on text
 * alone. The helpers stop at the first bad field and describe it, and the parse function puts the
 * file's label in front. A caller tells success from failure by whether the error text is empty.
 */
#include "content/menu/menu_data.h"

#include "content/data/data_files.h"
#include "game/progress/pref_keys.h"

#include <fmt/format.h>

#include <fstream>
#include <iterator>

namespace content {

namespace {
// The game's own name table fixes how many weapons the file must list.
constexpr std::size_t kWeaponCount = std::size(game::prefs::kWeaponNames);

std::string readText(const std::filesystem::path& file, bool& ok) {
    std::ifstream in(file, std::ios::binary);
    ok = static_cast<bool>(in);
    return ok ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string();
}

bool number(const nlohmann::json& weapon, const char* key, float& out, std::string& error, std::string_view where) {
    auto it = weapon.find(key);
    if (it == weapon.end() || !it->is_number()) {
        error = fmt::format("{}.{} must be a number", where, key);
        return false;
    }
    out = it->get<float>();
    return true;
}

// Appends to data as it goes, so a failure at a later weapon leaves the earlier ones behind;
// parseStoreData() throws them away.
bool parseWeapons(const nlohmann::json& root, StoreData& data, std::string& error) {
    auto weapons = root.find("weapons");
    if (weapons == root.end() || !weapons->is_array() || weapons->size() != kWeaponCount) {
        error = fmt::format("weapons must be a list of {} weapons in catalogue order", kWeaponCount);
        return false;
    }
    for (std::size_t i = 0; i < kWeaponCount; ++i) {
        const nlohmann::json& w = (*weapons)[i];
        std::string where = fmt::format("weapons[{}]", i);
        if (!w.is_object()) {
            error = where + " must be an object";
            return false;
        }
        auto name = w.find("name");
        // The name must match the one at the same index, because prices and statistics are kept by
        // position, without names.
        if (name == w.end() || !name->is_string() || name->get<std::string>() != game::prefs::kWeaponNames[i]) {
            error = fmt::format("{}.name must be \"{}\"", where, game::prefs::kWeaponNames[i]);
            return false;
        }
        auto price = w.find("price");
        // Range-checked as long long before it becomes an int, so 3000000000 is refused instead of
        // wrapped. 100.0 is refused too, as the parser reads it as a floating-point number.
        if (price == w.end() || !price->is_number_integer() || price->get<long long>() < 0 ||
            price->get<long long>() > 1000000) {
            error = where + ".price must be a whole number of coins from 0 to 1000000";
            return false;
        }
        glm::vec3 stats{0.0f};
        if (!number(w, "damage", stats.x, error, where) || !number(w, "speed", stats.y, error, where) ||
            !number(w, "accuracy", stats.z, error, where))
            return false;
        data.prices.push_back(price->get<int>());
        data.statistics.push_back(stats);
    }
    return true;
}

bool link(const nlohmann::json& root, const char* key, std::string& out, std::string& error) {
    auto it = root.find(key);
    if (it == root.end() || !it->is_string()) {
        error = fmt::format("{} must be a text (an http or https address)", key);
        return false;
    }
    out = it->get<std::string>();
    return true;
}
}  // namespace

// A bad price in the third weapon is reported as the file label followed by weapons[2].price and
// the rule it broke.
StoreData parseStoreData(std::string_view text, std::string_view fileLabel) {
    StoreData data;
    std::string error;
    std::optional<nlohmann::json> root = parseJson(text, fileLabel, error);
    if (root && !root->is_object())
        error = fmt::format("{}: the file must hold one object", fileLabel);
    else if (root && !parseWeapons(*root, data, error))
        error = fmt::format("{}: {}", fileLabel, error);
    if (!error.empty()) {
        // Nothing is for sale without a good price list: every weapon but the first costs more than anyone holds.
        data = {};
        // Set after the reset, which clears the error along with the half-filled lists.
        data.error = error;
        data.prices.assign(kWeaponCount, 1000000);
        data.prices[0] = 0;
        data.statistics.assign(kWeaponCount, glm::vec3(0.0f));
    }
    return data;
}

LinksData parseLinksData(std::string_view text, std::string_view fileLabel) {
    LinksData data;
    std::string error;
    std::optional<nlohmann::json> root = parseJson(text, fileLabel, error);
    if (root && !root->is_object())
        error = fmt::format("{}: the file must hold one object", fileLabel);
    else if (root && !(link(*root, "appStorePage", data.appStorePage, error) &&
                       link(*root, "developerPage", data.developerPage, error)))
        error = fmt::format("{}: {}", fileLabel, error);
    if (!error.empty()) {
        // Both links go together: a good appStorePage is dropped when developerPage is bad.
        data = LinksData{};
        data.error = error;
    }
    return data;
}

namespace {
template <typename Data, typename Parse>
Data loadFile(std::string_view name, Parse parse) {
    std::filesystem::path file = dataFile(name);
    bool ok = false;
    std::string text = readText(file, ok);
    std::string label = displayName(file);
    if (!ok) {
        // Parsing an empty object fails on the missing fields, which yields the same fallback
        // values as a bad file; the message is then replaced by the real cause.
        Data data = parse("{}", label);
        data.error = fmt::format("{}: cannot be read", label);
        return data;
    }
    return parse(text, label);
}
}  // namespace

StoreData loadStoreFile() {
    return loadFile<StoreData>("store.json", parseStoreData);
}
LinksData loadLinksFile() {
    return loadFile<LinksData>("links.json", parseLinksData);
}

}  // namespace content
