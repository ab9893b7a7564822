#pragma once
// The seventeen missions' briefing texts, as the player reads them.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace game {

inline constexpr int kFirstMission = 1;
inline constexpr int kLastMission = 17;
// Per-mission arrays are indexed by the mission number; entry 0 is never read.
inline constexpr int kMissionSlots = kLastMission + 1;

struct MissionTexts {
    std::string_view objective;
    std::string_view failure;
    std::string_view success;
};

// The entry of a per-mission array; null when the array does not reach that mission.
template <typename T>
T* missionEntry(std::vector<T>& list, int mission) {
    if (mission < 0 || static_cast<std::size_t>(mission) >= list.size()) return nullptr;
    return &list[static_cast<std::size_t>(mission)];
}
template <typename T>
const T* missionEntry(const std::vector<T>& list, int mission) {
    if (mission < 0 || static_cast<std::size_t>(mission) >= list.size()) return nullptr;
    return &list[static_cast<std::size_t>(mission)];
}

// Null for a number outside 1..17.
const MissionTexts* missionTexts(int mission);

// "Search and hunt N Deers in given time!" with N = |killed - target|, written
// into `out` without allocating once it has grown to fit.
void formatRemainingText(int killed, int target, std::string& out);

}  // namespace game
