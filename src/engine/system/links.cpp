/*
 * Checks a link's address and passes it to an opener. rejectionReason holds the whole rule, and
 * both isAcceptableLink and openExternalLink ask it, so the two agree. An accepted address is
 * logged when headless; otherwise it goes to the installed opener, or to defaultOpener when none
 * is set. The installed opener is shared by the whole process behind a mutex.
 */
#include "engine/system/links.h"

#include "engine/log/log.h"

#include <mutex>
#include <optional>
#include <string>
#include <thread>

#if !defined(__ANDROID__)
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <cerrno>
#include <cstring>

extern char** environ;
#endif

namespace engine {
namespace {

constexpr std::size_t kMaxLinkBytes = 8192;

// Plain ASCII ranges, so the answer does not depend on the locale.
bool isAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
bool isHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// RFC 3986 unreserved, gen-delims and sub-delims, less the single quote, and
// the percent sign of escapes.
bool isUrlChar(char c) {
    constexpr std::string_view kPunctuation = "-._~:/?#[]@!$&()*+,;=%";
    return isAlnum(c) || kPunctuation.find(c) != std::string_view::npos;
}

// Only text is folded to lower case, so prefix must already be lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// Returns nothing when the host is acceptable, otherwise the reason for the log.
std::optional<std::string> checkHost(std::string_view authority) {
    // User info ends at the last @, so a@b:80 leaves host b and port 80.
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string_view host = authority;
    std::string_view port;
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string_view::npos) return "unclosed IPv6 address";
        // The brackets stay part of the host, which is why a size of 2 below means an empty
        // address.
        host = authority.substr(0, close + 1);
        const auto rest = authority.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') return "bad host";
            port = rest.substr(1);
        }
        if (host.size() <= 2) return "no host";
    } else {
        if (authority.find_first_of("[]") != std::string_view::npos) return "bad host";
        // The split is at the first colon, so a:1:2 gives the port 1:2, which then fails the digit
        // test.
        if (const auto colon = authority.find(':'); colon != std::string_view::npos) {
            host = authority.substr(0, colon);
            port = authority.substr(colon + 1);
        }
        if (host.empty()) return "no host";
    }
    // An empty port passes, as in a trailing colon with nothing after it.
    for (char c : port) {
        if (c < '0' || c > '9') return "bad port";
    }
    return std::nullopt;
}

// Characters are checked before the structure, so checkHost only ever sees printable ASCII.
std::optional<std::string> rejectionReason(std::string_view url) {
    if (url.empty()) return "empty address";
    if (url.size() > kMaxLinkBytes) return "address too long";
    for (std::size_t i = 0; i < url.size(); ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        if (c <= 0x20 || c == 0x7F) return "whitespace or control character";
        if (c >= 0x80) return "character outside ASCII (percent-encode it)";
        if (c == '"' || c == '\'' || c == '`') return "quote character";
        if (!isUrlChar(url[i])) return fmt::format("character '{}' not allowed in a URL", url[i]);
        // Two hex digits must follow the percent sign: %41 passes, while %4 at the end fails on
        // length before url is read past its end.
        if (c == '%' && (i + 2 >= url.size() || !isHex(url[i + 1]) || !isHex(url[i + 2]))) {
            return "bad percent escape";
        }
    }
    std::string_view rest;
    if (startsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else if (startsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else {
        return "only http and https links are opened";
    }
    // The authority ends at the first slash, question mark or hash; with none of them it is the
    // whole rest.
    return checkHost(rest.substr(0, rest.find_first_of("/?#")));
}

// Log lines stay one printable line whatever the address holds.
std::string printable(std::string_view text) {
    std::string out;
    for (const char ch : text.substr(0, 200)) {
        const auto c = static_cast<unsigned char>(ch);
        // The backslash is escaped too, so a real one cannot be mistaken for the start of an
        // escape.
        if (c < 0x20 || c >= 0x7F || c == '\\') {
            out += fmt::format("\\x{:02x}", c);
        } else {
            out += ch;
        }
    }
    if (text.size() > 200) out += "...";
    return out;
}

void defaultOpener(std::string_view url) {
#if defined(__ANDROID__)
    log::warning("open link: no opener installed on this platform for {}", printable(url));
#else
    // argv needs writable, null-terminated strings, and a string_view promises neither.
    std::string address(url);
    char program[] = "xdg-open";
    char* argv[] = {program, address.data(), nullptr};

    // The opener starts with default signal handling and nothing blocked,
    // whatever the game set up for itself.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    // The mask and the default set take effect only when their flags are set.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = 0;
    // posix_spawnp searches PATH and returns the error number itself, so rc and not errno goes to
    // strerror.
    const int rc = posix_spawnp(&pid, program, nullptr, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    if (rc != 0) {
        log::warning("open link: could not start xdg-open for {}: {}", printable(url), std::strerror(rc));
        return;
    }
    // Reap it off the main thread so no zombie is left, without touching SIGCHLD.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
#endif
}

struct OpenerSlot {
    std::mutex mutex;
    LinkOpener opener;
};

OpenerSlot& openerSlot() {
    // Built on first use, and C++ guarantees that two threads arriving together construct it once.
    static OpenerSlot slot;
    return slot;
}

}  // namespace

bool isAcceptableLink(std::string_view url) {
    return !rejectionReason(url).has_value();
}

bool openExternalLink(std::string_view url, bool headless) {
    if (auto reason = rejectionReason(url)) {
        log::warning("open link: rejected \"{}\": {}", printable(url), *reason);
        return false;
    }
    if (headless) {
        // The address is logged unescaped, since the check above has limited it to printable
        // ASCII.
        log::info("open link: {}", url);
        return true;
    }
    LinkOpener opener;
    {
        // The opener is copied under the lock and called after it is released, so it may itself
        // call setLinkOpener without deadlock.
        OpenerSlot& slot = openerSlot();
        std::lock_guard lock(slot.mutex);
        opener = slot.opener;
    }
    if (opener) {
        opener(url);
    } else {
        defaultOpener(url);
    }
    return true;
}

void setLinkOpener(LinkOpener opener) {
    OpenerSlot& slot = openerSlot();
    std::lock_guard lock(slot.mutex);
    slot.opener = std::move(opener);
}

}  // namespace engine
