// Data files are parsed without exceptions escaping, without deep recursion,
// and messages quote values by a short excerpt and say where they are.

#include "content/data/json_read.h"
#include "content/data/data_files.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Feeds malformed, deeply nested and out-of-range JSON to the reading helpers and compares the
// messages they give back. parseError returns the message for a text that must fail, which names
// the file, the path to the value and the reason. The number helpers report differently: they
// return an empty string on success and write the value through a reference, otherwise the string
// is the complaint.
std::string parseError(const std::string& text) {
    std::string error;
    EXPECT_FALSE(content::parseJson(text, "data/x.json", error));
    return error;
}

TEST(JsonRead, ParseProblemsSayFileAndPlace) {
    struct Case {
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"{\"a\": [1, 2, 1e400]}", "data/x.json: a[2]: number overflow parsing '1e400'"},
        {"{\"a\": {\"b\": -1e999}}", "data/x.json: a.b: number overflow parsing '-1e999'"},
        {"{\"a\": " + std::string(20000, '[') + std::string(20000, ']') + "}",
         "data/x.json: a[0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0]"
         "[0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0]: "
         "nested deeper than 64 levels"},
    };
    for (const Case& c : cases) EXPECT_EQ(parseError(c.text), c.message);
    // Element 0 is the 1, so the gap after the first comma is reported as a[1]. Only the start is
    // compared, which leaves the parser's own wording free.
    EXPECT_TRUE(parseError("{\"a\": [1,,]}").starts_with("data/x.json: a[1]: parse error at line 1"));
}

TEST(JsonRead, NestingUpToTheLimitParses) {
    std::string error;
    // Exactly 64 levels, the deepest nesting still accepted.
    const std::string text = std::string(64, '[') + std::string(64, ']');
    EXPECT_TRUE(content::parseJson(text, "data/x.json", error)) << error;
}

TEST(JsonRead, ExcerptsAreShortWhateverTheValue) {
    nlohmann::json deep = nlohmann::json::array();
    // Each pass wraps the value in a one-element array. Moving it avoids copying the whole nest
    // every time.
    for (int i = 0; i < 100000; ++i) deep = nlohmann::json::array({std::move(deep)});
    const std::string cut = content::json_read::excerpt(deep);
    EXPECT_LE(cut.size(), 40u);
    EXPECT_TRUE(cut.starts_with("[[[[")) << cut;
    EXPECT_LE(content::json_read::excerpt(std::string(1 << 20, 'x')).size(), 40u);
    EXPECT_EQ(content::json_read::excerpt({{"a", 1}, {"b", true}}), "{\"a\": 1, \"b\": true}");
}

TEST(JsonRead, NumbersAreFiniteAndInRange) {
    using content::json_read::integer;
    using content::json_read::number;
    using content::json_read::vec3;
    int i = 0;
    float f = 0.0f;
    glm::vec3 v{};
    // 3000000000 does not fit a 32-bit int, so the range has to be checked before narrowing.
    // Otherwise the value would wrap to a negative number and the message would show that instead.
    EXPECT_EQ(integer(3000000000LL, i, 1, 64), "3000000000 is out of range (1 to 64)");
    EXPECT_EQ(integer(-5, i, 1, 64), "-5 is out of range (1 to 64)");
    EXPECT_EQ(integer(2.5, i, 1, 64), "expected a whole number, got 2.5");
    EXPECT_EQ(integer(7, i, 1, 64), "");
    EXPECT_EQ(i, 7);
    // 1e39 is beyond the largest float, about 3.4e38, yet the message shows the number as given
    // and not infinity.
    EXPECT_EQ(number(1e39, f, 0.0f, 10.0f), "1e+39 is out of range (0 to 10)");
    EXPECT_EQ(number("x", f, 0.0f, 10.0f), "expected a number, got \"x\"");
    // The leading [1] is the index of the bad component, here y. The call passes no limits, so the
    // range of 100000 either way is vec3's own.
    EXPECT_EQ(vec3({1, 1e9, 0}, v), "[1] 1000000000.0 is out of range (-100000 to 100000)");
    EXPECT_EQ(vec3({1, 2}, v), "expected [x, y, z], got [1, 2]");
    EXPECT_EQ(vec3({1, 2, 3}, v), "");
    EXPECT_EQ(v, glm::vec3(1, 2, 3));
}

}  // namespace
