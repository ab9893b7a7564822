#include "content/data/data_files.h"

#include <fmt/format.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace content {

std::filesystem::path dataDirectory() {
    if (const char* env = std::getenv("DEERHUNT_DATA"); env && *env) return env;
    return DEERHUNT_DATA_DIR;
}

std::filesystem::path dataFile(std::string_view name) { return dataDirectory() / std::string(name); }

std::string displayName(const std::filesystem::path& file) {
    return (file.parent_path().filename() / file.filename()).generic_string();
}

std::optional<nlohmann::json> parseJson(std::string_view text, std::string_view fileLabel, std::string& error) {
    // The parser reports syntax errors by throwing; they stop here as a message.
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        std::string what = e.what();
        // Drop nlohmann's "[json.exception.parse_error.101] " prefix.
        if (auto close = what.find("] "); what.starts_with("[json.exception") && close != std::string::npos)
            what.erase(0, close + 2);
        error = fmt::format("{}: {}", fileLabel, what);
        return std::nullopt;
    }
}

std::optional<nlohmann::json> readJsonFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = fmt::format("{}: cannot be read (looked in {})", displayName(file), file.parent_path().string());
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parseJson(text.str(), displayName(file), error);
}

}  // namespace content
