#pragma once
// The menus' data files: the store's prices and statistics (data/store.json)
// and the outbound links (data/links.json). A bad file gives a message
// naming the file and the field, and the menus fall back to safe values.

#include <glm/vec3.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace content {

struct StoreData {
    std::vector<int> prices;            // per catalogue index
    std::vector<glm::vec3> statistics;  // damage, speed, accuracy
    std::string error;                  // empty when the file was good
};

struct LinksData {
    std::string appStorePage;
    std::string developerPage;
    std::string error;
};

StoreData loadStoreFile();
LinksData loadLinksFile();
// For tests: the same from text standing for the named file.
StoreData parseStoreData(std::string_view text, std::string_view fileLabel);
LinksData parseLinksData(std::string_view text, std::string_view fileLabel);

}  // namespace content
