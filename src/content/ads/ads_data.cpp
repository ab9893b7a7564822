/*
 * Reads the ad settings from JSON into an AdsData, reporting trouble in its error field instead of
 * throwing it at the caller. Both entry points parse their input and pass the root to readRoot,
 * which checks the sections in order and stops at the first problem. Sections read before that
 * point stay in the result, so a caller may use the data even when error is set.
 */
#include "content/ads/ads_data.h"

#include "content/ads/creatives.h"
#include "content/data/data_files.h"
#include "engine/system/links.h"

#include <fmt/format.h>

namespace content {

namespace {

using nlohmann::json;

// Appends entries to out as they pass. A bad link in the third entry leaves two in out and an
// error starting "creatives[2].link".
bool readArt(const json& list, std::string_view field, std::vector<AdArt>& out, std::string& error) {
    if (!list.is_array() || list.empty()) {
        error = fmt::format("{}: must be a list of at least one {{title, picture, link}}", field);
        return false;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& entry = list[i];
        auto text = [&](const char* key, std::string& value) {
            // The object test must come first, because looking up a key is meaningless on an entry
            // that is, say, a number.
            if (!entry.is_object() || !entry.contains(key) || !entry[key].is_string()) {
                error = fmt::format("{}[{}].{}: must be a text", field, i, key);
                return false;
            }
            value = entry[key].get<std::string>();
            return true;
        };
        AdArt art;
        if (!text("title", art.title) || !text("picture", art.picture) || !text("link", art.link)) return false;
        if (!isCreativePicture(art.picture)) {
            error = fmt::format("{}[{}].picture: \"{}\" is not a picture (stag, landscape or moonlit)", field, i,
                                art.picture);
            return false;
        }
        if (!engine::isAcceptableLink(art.link)) {
            error = fmt::format("{}[{}].link: \"{}\" is not an http(s) address", field, i, art.link);
            return false;
        }
        out.push_back(std::move(art));
    }
    return true;
}

AdsData readRoot(const json& root, std::string_view label) {
    AdsData data;
    data.file = std::string(label);
    std::string why;
    if (!root.is_object()) {
        why = "must be an object";
    } else {
        // A missing section is no error and leaves its default, an empty object or list.
        if (root.contains("manager")) {
            if (root["manager"].is_object())
                data.managerFields = root["manager"];
            else
                why = "manager: must be an object of \"Type.field\": value";
        }
        // The result of readArt is not needed here: a failure fills why, which also skips the next
        // section.
        if (why.empty() && root.contains("creatives")) readArt(root["creatives"], "creatives", data.creatives, why);
        if (why.empty() && root.contains("promotedGames"))
            readArt(root["promotedGames"], "promotedGames", data.promotedGames, why);
    }
    if (!why.empty()) data.error = fmt::format("{}: {}", label, why);
    return data;
}

}  // namespace

AdsData readAdsData(std::string_view text, std::string_view fileLabel) {
    AdsData data;
    std::optional<json> root = parseJson(text, fileLabel, data.error);
    if (!root) return data;
    return readRoot(*root, fileLabel);
}

AdsData loadAdsFile() {
    auto file = dataFile("ads.json");
    AdsData data;
    // Set before reading, so the result names the file even when it cannot be read.
    data.file = displayName(file);
    std::optional<json> root = readJsonFile(file, data.error);
    if (!root) return data;
    return readRoot(*root, data.file);
}

}  // namespace content
