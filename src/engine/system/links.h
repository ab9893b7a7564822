#pragma once
// Opening an external link (store pages, the maker's page, promoted games).
//
// Only absolute http:// and https:// addresses are accepted (scheme in any
// case), with a non-empty host and nothing outside the characters RFC 3986
// allows in a URL: no whitespace, no control characters, no quotes, no
// backslash or angle brackets. Characters such as ; $ ( ) & are legal in a URL
// and harmless here, because the opener gets the address as one argument and
// no shell ever sees it. Anything else is rejected with a warning.

#include <functional>
#include <string_view>

namespace engine {

// Headless: logs "open link: <url>" and starts nothing. Windowed: hands the
// address to the system opener without waiting for it. Returns whether the
// address was accepted; like the game, the caller never learns whether a
// browser actually opened.
bool openExternalLink(std::string_view url, bool headless);

// True when openExternalLink would accept the address.
bool isAcceptableLink(std::string_view url);

// The windowed opener. The default starts `xdg-open <url>` with posix_spawnp
// (desktop Linux); the platform layer replaces it where the system has its
// own way (SDL_OpenURL on Android). An empty function restores the default.
using LinkOpener = std::function<void(std::string_view url)>;
void setLinkOpener(LinkOpener opener);

}  // namespace engine
