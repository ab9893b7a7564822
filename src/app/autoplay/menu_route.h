#pragma once
// The campaign's way through the main menu, as taps on the real buttons:
// the store when the coins buy a better weapon, the loadout, the level
// selection and the mission's Play button.

#include <string>
#include <vector>

namespace engine {
class World;
}

namespace game {
class MainMenue;
}

namespace autoplay {

struct Tap {
    std::string object;   // the button's object name
    bool toggle = false;  // a toggle's tap rather than a button's
};

// The weapons the bot would rather carry, best first (range and precision
// matter more to it than a shotgun's spread or a grenade's blast).
inline constexpr const char* kPreferredWeapons[] = {"Sniper", "M4", "AK47", "MP5", "M1911"};

// The taps from the main panel to mission `mission`'s loading, buying the
// best weapon the coins allow when it beats the equipped one. `bought`
// receives the weapon bought, or stays empty.
std::vector<Tap> planMenuRoute(engine::World& world, const game::MainMenue& menu, int mission, std::string& bought);

}  // namespace autoplay
