// MainMenue's level selection: seventeen missions that open one after
// another, their padlocks and the "next mission" number.

#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/label.h"
#include "game/menus/main_menue.h"
#include "game/menus/menu_panels.h"
#include "game/progress/mission_catalogue.h"
#include "game/progress/pref_keys.h"
#include "kit/hud/label_text.h"

namespace game {

// The click plays even for a number outside 1 to 17, but such a number leaves LevelNo and the Play
// button as they were. Play appears only once a mission has been chosen.
void MainMenue::LevelsFunc(int level) {
    click();
    if (level < kFirstMission || level > kLastMission) return;
    LevelNo = level;
    menus::setShown(PlayButton, true);
}

void MainMenue::LevelLockFunc() {
    menus::setShown(PlayButton, false);
}

void MainMenue::missionNoTextFunc() {
    // The next mission is one past the saved completions: 3 completed shows 4.
    int next = prefs::read(world().prefs(), prefs::LevelCompletes) + 1;
    for (auto& label : missionNoText) kit::setNumber(label.get(), next);
}

void MainMenue::unlockCompletedLevels() {
    // Mission 1 opens whatever the saved count holds.
    if (auto* first = menus::entry(LevelLocks, 0)) first->setActive(false);
    int completed = prefs::read(world().prefs(), prefs::LevelCompletes);
    // The `<=` opens the mission after the last completed one: 3 completions hide entries 0 to 3,
    // missions 1 to 4. The size test stops a larger count at the end of the list.
    for (int i = 0; i <= completed && i < static_cast<int>(LevelLocks.size()); ++i)
        menus::setShown(LevelLocks[static_cast<std::size_t>(i)], false);
}

// MainMenue::update calls this every frame once enough missions are completed, so the activeSelf
// test limits setActive to locks that are still on.
void MainMenue::hideAllLevelLocks() {
    for (auto& lock : LevelLocks)
        if (auto* l = lock.get(); l && l->activeSelf()) l->setActive(false);
}

void MainMenue::describeLevelSelection(engine::Describe<MainMenue>& d) {
    d.field("LevelLocks", &MainMenue::LevelLocks);
    d.field("missionNoText", &MainMenue::missionNoText);
    d.method("LevelsFunc", &MainMenue::LevelsFunc);
    d.method("LevelLockFunc", &MainMenue::LevelLockFunc);
    d.method("missionNoTextFunc", &MainMenue::missionNoTextFunc);
}

}  // namespace game
