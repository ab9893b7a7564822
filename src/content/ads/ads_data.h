#pragma once
// data/ads.json: the ad manager's and the local network's settings by field
// name, the house creatives the local network serves, and the games the main
// menu's promotion panel shows.
//
//   { "manager": { "AdsManager.bannerId": "...", "LocalAdNetwork.bannerLatency": 0.8, ... },
//     "creatives": [ { "title": "...", "picture": "stag", "link": "https://..." }, ... ],
//     "promotedGames": [ { "title": "...", "picture": "landscape", "link": "https://..." }, ... ] }

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace content {

struct AdArt {
    std::string title;
    std::string picture;  // one of kCreativePictures
    std::string link;     // http(s) only
};

struct AdsData {
    nlohmann::json managerFields = nlohmann::json::object();
    std::vector<AdArt> creatives;
    std::vector<AdArt> promotedGames;
    std::string file = "data/ads.json";
    std::string error;  // empty when the file was read whole
};

AdsData loadAdsFile();
// For tests: the same from text standing for `fileLabel`.
AdsData readAdsData(std::string_view text, std::string_view fileLabel);

}  // namespace content
