/*
 * Holds each mission's three texts in a fixed table and builds the line that counts the deer left.
 * The table is indexed directly by mission number, with an empty entry at 0, so its rows must stay
 * in mission order. ExtraWork::missionTextFunc uses both: the fixed texts through a pointer, the
 * counted line through a string it reuses.
 */
#include "game/progress/mission_catalogue.h"

#include <fmt/format.h>

#include <array>
#include <cstdlib>

namespace game {

namespace {
// Wording (and its slips) is the game's own; players know these lines.
constexpr std::array<MissionTexts, kMissionSlots> kCatalogue{{
    {},
    {"Search and hunt only 2 Deers!", "Failed to hunt 2 Deers!", "You have successfully hunt 2 Deers!"},
    {"Search and hunt only 3 Deers!", "Failed to hunt 3 Deers!", "You have successfully hunt 3 Deers!"},
    {"Search and hunt only 5 Deers!", "Failed to hunt 5 Deers!", "You have successfully hunt 5 Deers!"},
    {"Search and hunt only 9 Deers!", "Failed to hunt 9 Deers!", "You have successfully hunt 9 Deers!"},
    {"Search and hunt only 12 Deers!", "Failed to hunt 12 Deers!", "You have successfully hunt 12 Deers!"},
    {"Search and hunt only 13 Deers!", "Failed to hunt 13 Deers!", "You have successfully hunt 13 Deers!"},
    {"Search and hunt only 5 Deers & don't get close to Deers!", "Failed to hunt 5 Deers!",
     "You have successfully hunt 5 Deers!"},
    {"Search and hunt only 8 Deers & don't get close to Deers!", "Failed to hunt 8 Deers!",
     "You have successfully hunt 8 Deers!"},
    {"Search and hunt 5 Deers with headshots only!", "Failed to hunt 5 Deers!", "You have successfully hunt 5 Deers!"},
    {"Search and hunt 8 Deers with headshots only!", "Failed to hunt 8 Deers!", "You have successfully hunt 8 Deers!"},
    {"Search and hunt a pointed Deer!", "Failed to hunt pointed Deers!", "You have successfully hunt pointed Deers!"},
    {"Search and hunt 3 pointed Deers!", "Failed to hunt 3 Deers!", "You have successfully hunt 3 Deers!"},
    {"Search and hunt 5 pointed Deers!", "Failed to hunt 5 Deers!", "You have successfully hunt 5 Deers!"},
    {"Chase & Hunt 5 Deers!", "Failed to hunt 5 Deers!", "You have successfully hunt 5 Deers!"},
    {"Chase & Hunt 5 Deers!", "Failed to hunt 5 Deers!", "You have successfully hunt 5 Deers!"},
    {"Chase & Hunt 7 Deers!", "Failed to hunt 7 Deers!", "You have successfully hunt 7 Deers!"},
    {"Search and hunt only 1 Deer!", "Failed to hunt 1 Deers!", "You have successfully hunt 1 Deers!"},
}};
}  // namespace

// The pointer leads into a constant static table, so it stays valid for the whole run and the
// caller must not free it.
const MissionTexts* missionTexts(int mission) {
    // Rejects 0 as well as 18, so the empty entry is never handed out and the index below stays
    // inside the table.
    if (mission < kFirstMission || mission > kLastMission) return nullptr;
    return &kCatalogue[static_cast<std::size_t>(mission)];
}

// The absolute value keeps the number from going negative: 2 killed of 5 gives 3, and 7 killed of
// 5 gives 2.
void formatRemainingText(int killed, int target, std::string& out) {
    // In 64 bits so that no pair of counts can overflow.
    long long remaining = std::llabs(static_cast<long long>(killed) - static_cast<long long>(target));
    // format_to appends, so without this the previous line would stay in front of the new one.
    out.clear();
    fmt::format_to(std::back_inserter(out), "Search and hunt {} Deers in given time!", remaining);
}

}  // namespace game
