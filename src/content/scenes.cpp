/*
 * Registers the two scenes and reports whether the mission file loads. Each builder fills the
 * world first, and the storage notice is added after it.
 */
#include "content/scenes.h"

#include "content/level/level_scene.h"
#include "content/level/mission_data.h"
#include "content/menu/menu_scene.h"
#include "content/ui/storage_full_notice.h"
#include "engine/core/world.h"

namespace content {

void registerGameScenes(engine::World& world) {
    auto& scenes = world.scenes();
    scenes.add({"MainMenu", {}, [](engine::World& w, const std::shared_ptr<void>&) {
                    buildMenu(w);
                    ui::addStorageFullNotice(w);
                }});
    // The prepare step's result reaches the builder as an untyped shared pointer; MainMenu has no
    // such step and ignores the argument.
    scenes.add({"Level", [](engine::LoadProgress&) { return prepareLevel(); },
                [](engine::World& w, const std::shared_ptr<void>& prepared) {
                    buildLevel(w, prepared);
                    ui::addStorageFullNotice(w);
                }});
}

std::string checkGameData() {
    return loadMissionsFile().error;
}

}  // namespace content
