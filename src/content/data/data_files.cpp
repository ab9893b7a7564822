/*
 * Locates data files and parses them as JSON, turning a failure into one message that names the
 * file and the place in it. readJsonFile loads the text and parseJson feeds it to a
 * TrackingParser, which forwards each parser event to the library's own builder while keeping a
 * stack of the open objects and arrays. An event that returns false stops the parse, and the stack
 * as it then stands gives the path. `error` is written only on failure.
 */
#include "content/data/data_files.h"

#include "content/data/json_read.h"

#include <fmt/format.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace content {

std::filesystem::path dataDirectory() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("DEERHUNT_DATA"); env && *env) return env;
    return DEERHUNT_DATA_DIR;
}

std::filesystem::path dataFile(std::string_view name) {
    return dataDirectory() / std::string(name);
}

std::string displayName(const std::filesystem::path& file) {
    return (file.parent_path().filename() / file.filename()).generic_string();
}

namespace {

using nlohmann::json;

// Builds the value like the library's own parser, and on the way keeps the
// path to where it is ("missions[3].deer[0].position") for messages, and
// refuses nesting deeper than any data file needs.
class TrackingParser {
public:
    // The builder writes straight into `result`, which must outlive this parser; false turns off
    // its exceptions.
    explicit TrackingParser(json& result) : dom_(result, false) {}

    bool null() { return value(dom_.null()); }
    bool boolean(bool v) { return value(dom_.boolean(v)); }
    bool number_integer(json::number_integer_t v) { return value(dom_.number_integer(v)); }
    bool number_unsigned(json::number_unsigned_t v) { return value(dom_.number_unsigned(v)); }
    bool number_float(json::number_float_t v, const json::string_t& s) { return value(dom_.number_float(v, s)); }
    bool string(json::string_t& v) { return value(dom_.string(v)); }
    bool binary(json::binary_t& v) { return value(dom_.binary(v)); }
    // open runs first, so a level that is too deep is refused before the builder creates it.
    bool start_object(std::size_t n) { return open(false) && dom_.start_object(n); }
    bool key(json::string_t& k) {
        // The key stays until the next one replaces it, so an error anywhere inside its value
        // still names it.
        path_.back().key = k;
        return dom_.key(k);
    }
    bool end_object() { return close(dom_.end_object()); }
    bool start_array(std::size_t n) { return open(true) && dom_.start_array(n); }
    bool end_array() { return close(dom_.end_array()); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        std::string what = e.what();
        // Drop nlohmann's "[json.exception.parse_error.101] " prefix.
        if (auto cut = what.find("] "); what.starts_with("[json.exception") && cut != std::string::npos)
            what.erase(0, cut + 2);
        problem_ = what;
        return false;
    }

    std::string message(std::string_view fileLabel) const {
        const std::string where = path();
        if (where.empty()) return fmt::format("{}: {}", fileLabel, problem_);
        return fmt::format("{}: {}: {}", fileLabel, where, problem_);
    }

private:
    // One open container: arrays use `index`, the position of the element being read, and objects
    // use `key`.
    struct Step {
        bool array = false;
        std::size_t index = 0;
        std::string key;
    };

    bool open(bool array) {
        // Refusing here ends the parse without a parse_error event, so the message has to be set
        // on the spot.
        if (path_.size() >= json_read::kMaxNesting) {
            problem_ = fmt::format("nested deeper than {} levels", json_read::kMaxNesting);
            return false;
        }
        path_.push_back({array, 0, {}});
        return true;
    }
    bool close(bool ok) {
        // The finished container leaves the stack first, then counts as one value of its parent;
        // the other way round it would advance its own index.
        path_.pop_back();
        return value(ok);
    }
    bool value(bool ok) {
        // Moves on after each finished element, so in [1, 2, x] the error at x reports [2]. A
        // value at the top level has no container to count in.
        if (!path_.empty() && path_.back().array) ++path_.back().index;
        return ok;
    }
    std::string path() const {
        std::string text;
        for (const Step& step : path_) {
            if (step.array) {
                // Steps for missions, 3 and deer join up as "missions[3].deer": an index attaches
                // directly, a key after a dot unless it comes first. An object whose first key is
                // still unread adds nothing.
                text += fmt::format("[{}]", step.index);
            } else if (!step.key.empty()) {
                if (!text.empty()) text += '.';
                text += step.key;
            }
        }
        return text;
    }

    nlohmann::detail::json_sax_dom_parser<json> dom_;
    std::vector<Step> path_;
    std::string problem_;
};

}  // namespace

std::optional<nlohmann::json> parseJson(std::string_view text, std::string_view fileLabel, std::string& error) {
    // Nothing here throws: syntax errors, numbers beyond double range
    // (1e400) and deep nesting all come back as one message.
    json result;
    TrackingParser parser(result);
    if (!json::sax_parse(text.begin(), text.end(), &parser)) {
        error = parser.message(fileLabel);
        return std::nullopt;
    }
    return result;
}

std::optional<nlohmann::json> readJsonFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = fmt::format("{}: cannot be read (looked in {})", displayName(file), file.parent_path().string());
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file yields empty text, which the parser then reports as a syntax error.
    text << in.rdbuf();
    return parseJson(text.str(), displayName(file), error);
}

}  // namespace content
