#pragma once
// Where the game's data files live and how they are read: whole files as
// text, and JSON with parse errors turned into one message naming the file.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace content {

// $DEERHUNT_DATA if set, else the data folder the build was made with.
std::filesystem::path dataDirectory();
std::filesystem::path dataFile(std::string_view name);

// The parsed file, or empty with `error` set ("data/missions.json: ...").
std::optional<nlohmann::json> readJsonFile(const std::filesystem::path& file, std::string& error);
// For tests: parse text that stands for the named file.
std::optional<nlohmann::json> parseJson(std::string_view text, std::string_view fileLabel, std::string& error);

// "data/missions.json" rather than an absolute path, for messages.
std::string displayName(const std::filesystem::path& file);

}  // namespace content
