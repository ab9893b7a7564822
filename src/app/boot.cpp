#include "app/boot.h"

#include "app/scenario_hooks.h"
#include "content/scenes.h"

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/prefs/preference_store.h"

// The showcase scene belongs to the render side and lands on its own.
#if __has_include("content/showcase_scene.h")
#include "content/showcase_scene.h"
#define DEERHUNT_HAS_SHOWCASE 1
#else
#define DEERHUNT_HAS_SHOWCASE 0
#endif

namespace app {

namespace {
constexpr const char* kShowcaseScene = "Showcase";
}  // namespace

std::unique_ptr<engine::PreferenceStore> openPreferences(const AppOptions& options) {
    if (!options.prefsPath.empty()) return engine::PreferenceStore::openFile(options.prefsPath);
    if (options.headless) return engine::PreferenceStore::inMemory();
    return engine::PreferenceStore::openFile(engine::defaultPreferencePath());
}

bool showcaseSceneBuilt() {
    return DEERHUNT_HAS_SHOWCASE != 0;
}

void prepareWorld(engine::World& world, const AppOptions& options) {
    content::registerGameScenes(world);
#if DEERHUNT_HAS_SHOWCASE
    world.scenes().add(
        {kShowcaseScene, {}, [](engine::World& w, const std::shared_ptr<void>&) { content::buildShowcaseScene(w); }});
#endif
    if (options.mission == 0) return;
    scenario::Hooks hooks = makeScenarioHooks();
    std::string error;
    if (!hooks.selectMission) {
        engine::log::warning("--mission {} ignored: mission selection is not available yet", options.mission);
    } else if (!hooks.selectMission(options.mission, error)) {
        engine::log::error("--mission {}: {}", options.mission, error);
    }
}

void bootWorld(engine::World& world, const AppOptions& options) {
    prepareWorld(world, options);
    int first = options.showcase ? world.scenes().indexOf(kShowcaseScene) : 0;
    if (first < 0) {
        engine::log::error("the showcase scene is not in this build; starting in the main menu");
        first = 0;
    }
    world.scenes().loadNow(first);
}

}  // namespace app
