/*
 * Checks which file defaultPreferencePath picks for given values of DEERHUNT_PREFS, XDG_DATA_HOME
 * and HOME. Each table row sets or unsets all three, and the fixture saves them before a test and
 * restores them after, so the result does not depend on the machine or on the case before.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/prefs/preference_store.h"

namespace {

struct PathCase {
    const char* name;
    // nullopt removes the variable, while an empty string sets it to nothing; the table tests
    // both.
    std::optional<std::string> prefs, xdgDataHome, home;
    std::string expected;
};

const PathCase kPathCases[] = {
    {"PrefsVariableWins", "/tmp/custom.prefs", "/xdg", "/home/hunter", "/tmp/custom.prefs"},
    {"XdgDataHome", std::nullopt, "/xdg", "/home/hunter", "/xdg/deerhunt/prefs.journal"},
    {"EmptyPrefsVariableIsUnset", "", "/xdg", "/home/hunter", "/xdg/deerhunt/prefs.journal"},
    {"HomeWithoutXdg", std::nullopt, std::nullopt, "/home/hunter", "/home/hunter/.local/share/deerhunt/prefs.journal"},
    {"RelativeXdgIsIgnored", std::nullopt, "relative", "/home/hunter",
     "/home/hunter/.local/share/deerhunt/prefs.journal"},
};

class PreferencePath : public testing::TestWithParam<PathCase> {
protected:
    static void put(const char* name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    // Copied into a string, because a later setenv or unsetenv may invalidate the pointer getenv
    // returned.
    static std::optional<std::string> get(const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }
    void SetUp() override {
        saved_[0] = get("DEERHUNT_PREFS");
        saved_[1] = get("XDG_DATA_HOME");
        saved_[2] = get("HOME");
    }
    void TearDown() override {
        put("DEERHUNT_PREFS", saved_[0]);
        put("XDG_DATA_HOME", saved_[1]);
        put("HOME", saved_[2]);
    }

private:
    std::optional<std::string> saved_[3];
};

TEST_P(PreferencePath, FollowsTheEnvironment) {
    const PathCase& c = GetParam();
    put("DEERHUNT_PREFS", c.prefs);
    put("XDG_DATA_HOME", c.xdgDataHome);
    put("HOME", c.home);
    EXPECT_EQ(engine::defaultPreferencePath(), std::filesystem::path(c.expected));
}

// The row's name becomes part of the test name, so it must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, PreferencePath, testing::ValuesIn(kPathCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
