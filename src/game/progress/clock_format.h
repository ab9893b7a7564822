#pragma once
// The countdown's "minutes:seconds" text: minutes rounded down, seconds the
// signed remainder rounded half to even, so 125.2 -> "2:05", 59.6 -> "1:00",
// -5.2 -> "-1:-05". With `absolute`, both numbers lose their sign ("1:05").

#include <string>

namespace game {

// Writes into `out`, reusing its storage (clock texts fit the short-string buffer).
void formatClock(float seconds, bool absolute, std::string& out);

}  // namespace game
