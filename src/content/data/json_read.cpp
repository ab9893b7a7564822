/*
 * Checks JSON values and hands them over as plain numbers, or returns a sentence saying what does
 * not fit. vec3 puts each coordinate through number and adds its index to the complaint. Messages
 * quote the value through excerpt, which has write stop descending once enough text is there.
 * number and integer leave `out` alone when they report a problem.
 */
#include "content/data/json_read.h"

#include <fmt/format.h>

#include <cmath>

namespace content::json_read {

namespace {

using nlohmann::json;

// Depth is bounded by the size budget: every level adds at least one character.
void write(const json& value, std::string& out, std::size_t budget) {
    // The budget is checked between pieces, so the text may overshoot it or lack closing brackets;
    // excerpt does the exact cut.
    if (out.size() >= budget) return;
    if (value.is_array() || value.is_object()) {
        const bool array = value.is_array();
        out += array ? '[' : '{';
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (out.size() >= budget) return;
            if (!first) out += ", ";
            first = false;
            if (!array) out += json(it.key()).dump() + ": ";
            write(*it, out, budget);
        }
        out += array ? ']' : '}';
        return;
    }
    if (value.is_string()) {
        // A long text is cut before dump() copies all of it.
        const auto& text = value.get_ref<const std::string&>();
        out += json(text.substr(0, budget)).dump();
        return;
    }
    out += value.dump();
}

}  // namespace

std::string excerpt(const json& value, std::size_t maxChars) {
    std::string out;
    write(value, out, maxChars);
    if (out.size() > maxChars) {
        // Leaves room for the dots: with a limit of 40, 37 characters stay.
        out.resize(maxChars > 3 ? maxChars - 3 : 0);
        out += "...";
    }
    return out;
}

std::string vec3(const json& value, glm::vec3& out, float limit) {
    if (!value.is_array() || value.size() != 3) return fmt::format("expected [x, y, z], got {}", excerpt(value));
    for (std::size_t i = 0; i < 3; ++i) {
        float c = 0.0f;
        // Coordinates are stored one at a time, so [1, 2, "x"] fails at [2] with x and y of `out`
        // already overwritten.
        if (std::string problem = number(value[i], c, -limit, limit); !problem.empty())
            return fmt::format("[{}] {}", i, problem);
        out[static_cast<glm::length_t>(i)] = c;
    }
    return {};
}

std::string number(const json& value, float& out, float min, float max) {
    if (!value.is_number()) return fmt::format("expected a number, got {}", excerpt(value));
    // The range is checked in double, before narrowing, so a huge value is refused rather than
    // converted to a float that cannot hold it.
    const double v = value.get<double>();
    if (!std::isfinite(v) || v < min || v > max)
        return fmt::format("{} is out of range ({} to {})", excerpt(value), min, max);
    out = static_cast<float>(v);
    return {};
}

std::string integer(const json& value, int& out, int min, int max) {
    // A number written with a decimal point, such as 3.0, is refused even when its value is whole.
    if (!value.is_number_integer()) return fmt::format("expected a whole number, got {}", excerpt(value));
    bool fits = false;
    if (value.is_number_unsigned()) {
        fits = max >= 0 && value.get<unsigned long long>() <= static_cast<unsigned long long>(max);
    } else {
        fits = value.get<long long>() >= min && value.get<long long>() <= max;
    }
    if (!fits) return fmt::format("{} is out of range ({} to {})", excerpt(value), min, max);
    out = static_cast<int>(value.get<long long>());
    return {};
}

}  // namespace content::json_read
