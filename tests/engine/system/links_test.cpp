/*
 * Checks which web addresses may be opened and what opening one does with and without a window. A
 * table of addresses runs through both the acceptance check and a headless open, which must agree,
 * and must leave only a log line behind. A separate windowed test looks at what reaches the
 * opener. The opener and the log settings outlive a single test, so the fixture sets them up
 * before each one and puts them back afterwards.
 */
#include "engine/system/links.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cerrno>
#include <string>
#include <vector>

#include "engine/log/log.h"

namespace {

struct LinkCase {
    std::string url;
    bool accepted;
};

// The entry with an embedded NUL passes its length, 22: 20 characters up to the slash, the NUL and
// the x. Without the length the string would end at the NUL and become an acceptable address.
const LinkCase kLinkCases[] = {
    {"http://example.com", true},
    {"https://play.google.com/store/apps/details?id=com.studio.deerhunt", true},
    {"HTTPS://EXAMPLE.COM/Path", true},
    {"HtTp://example.com", true},
    {"http://example.com:8080/x", true},
    {"http://[::1]:8080/", true},
    {"https://example.com/search?q=deer%20hunt#top", true},
    // Legal URL characters; harmless, since no shell ever sees the address.
    {"https://example.com/a;b?x=1;y=2&z=$(reboot)", true},
    {"", false},
    {"ftp://example.com/file", false},
    {"javascript:alert(1)", false},
    {"file:///etc/passwd", false},
    {"mailto:studio@example.com", false},
    {"example.com", false},
    {"//example.com", false},
    {"http:/example.com", false},
    {"http://", false},
    {"https://", false},
    {"http:///path", false},
    {"http://:80/", false},
    {"http://example.com:8o/", false},
    {"http://exa mple.com", false},
    {"https://example.com/a b", false},
    {"https://example.com/\tx", false},
    {"https://example.com/x\n", false},
    {std::string("https://example.com/\0x", 22), false},
    {"https://example.com/\x7f", false},
    {"https://example.com/\"x\"", false},
    {"https://example.com/'x'", false},
    {"https://example.com/`id`", false},
    {"https://example.com/<script>", false},
    {"https://example.com/a|b", false},
    {"https://example.com\\@evil.com", false},
    {"https://example.com/%zz", false},
    {"https://example.com/%4", false},
    {"https://ex\xc3\xa9mple.com/", false},
    {"https://example.com/" + std::string(9000, 'a'), false},
};

class LinkAcceptance : public testing::TestWithParam<LinkCase> {
protected:
    void SetUp() override {
        engine::log::setEchoToStderr(false);
        // The checks below search the log ring, and one expects a line to be absent, so lines from
        // earlier tests must be gone.
        engine::log::clearRing();
        // A windowed open would reach this instead of the system opener.
        engine::setLinkOpener([this](std::string_view url) { opened.emplace_back(url); });
    }
    void TearDown() override {
        // The installed opener captures this fixture, so it has to be removed before the fixture
        // is destroyed.
        engine::setLinkOpener({});
        engine::log::setEchoToStderr(true);
    }
    // Holds copies, as the string_view given to the opener need not outlive the call.
    std::vector<std::string> opened;
};

TEST_P(LinkAcceptance, HeadlessOnlyLogsAcceptedLinks) {
    const LinkCase& c = GetParam();
    EXPECT_EQ(engine::isAcceptableLink(c.url), c.accepted);
    EXPECT_EQ(engine::openExternalLink(c.url, /*headless=*/true), c.accepted);
    EXPECT_TRUE(opened.empty()) << "headless must not start an opener";
    // Cleared first so that ECHILD below can only come from this waitpid call.
    errno = 0;
    // With WNOHANG, waitpid returns 0 for a child still running and its pid for one that has
    // ended. Only a process with no children at all gets -1 and ECHILD.
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1) << "a child process was started";
    EXPECT_EQ(errno, ECHILD);
    if (c.accepted) {
        EXPECT_TRUE(engine::log::contains("[info] open link: " + c.url));
    } else {
        EXPECT_TRUE(engine::log::contains("[warning] open link: rejected"));
        EXPECT_FALSE(engine::log::contains("[info] open link:"));
    }
}

INSTANTIATE_TEST_SUITE_P(Addresses, LinkAcceptance, testing::ValuesIn(kLinkCases));

// Runs once, without a parameter, although the fixture is parameterised, so GetParam() must not be
// called here.
TEST_F(LinkAcceptance, WindowedHandsTheExactAddressToTheOpener) {
    const std::string url = "https://example.com/a;b?q=$(x)";
    EXPECT_TRUE(engine::openExternalLink(url, /*headless=*/false));
    EXPECT_FALSE(engine::openExternalLink("javascript:alert(1)", /*headless=*/false));
    // One entry, character for character the same, shows both that the semicolon and $(x) arrive
    // unchanged and that the rejected address never reached the opener.
    EXPECT_EQ(opened, std::vector<std::string>{url});
}

}  // namespace
