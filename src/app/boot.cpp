/*
 * Brings a run up from its options. openPreferences picks the store, prepareWorld registers the
 * scenes and selects the mission, and bootWorld loads the first scene and lays a stage over it.
 * The menu music takes a path of its own: startMenuMusic returns a future from a worker thread,
 * and keepMenuMusic later moves the finished clip into the world's audio.
 */
#include "app/boot.h"

#include "content/level/hunt_stage.h"
#include "content/level/press_play.h"
#include "content/menu/menu_music.h"
#include "content/menu/menu_stage.h"
#include "content/scenes.h"
#include "content/showcase_scene.h"
#include "content/weapons/mechanics_stage.h"
#include "content/weapons/weapon_stage.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/prefs/preference_store.h"
#include "game/ads/ad_launch_mode.h"
#include "game/scenario_hooks.h"

namespace app {

namespace {
constexpr const char* kShowcaseScene = "Showcase";
}  // namespace

std::unique_ptr<engine::PreferenceStore> openPreferences(const AppOptions& options,
                                                         const std::filesystem::path& userDataFolder) {
    // The order sets the precedence: autoplay ignores even --prefs, while --prefs wins over the
    // in-memory store of a headless run.
    if (options.autoplay.on) return engine::PreferenceStore::inMemory();  // the bot's fresh save
    if (!options.prefsPath.empty()) return engine::PreferenceStore::openFile(options.prefsPath);
    if (options.headless) return engine::PreferenceStore::inMemory();
    return engine::PreferenceStore::openFile(engine::defaultPreferencePath(userDataFolder));
}

void prepareWorld(engine::World& world, const AppOptions& options) {
    content::registerGameScenes(world);
    if (!options.ads.empty()) game::setAdLaunchMode(world, options.ads);
    world.scenes().add(
        {kShowcaseScene, {}, [](engine::World& w, const std::shared_ptr<void>&) { content::buildShowcaseScene(w); }});
    // Selected before any scene loads. A refused number is logged and the start goes on.
    if (options.mission != 0 && !game::selectMission(options.mission))
        engine::log::error("--mission {}: there is no such mission (the game has 1 to 17)", options.mission);
}

void bootWorld(engine::World& world, const AppOptions& options) {
    prepareWorld(world, options);
    // --mission goes straight into that mission's level, as a developer wants.
    int first = options.showcase ? world.scenes().indexOf(kShowcaseScene) : options.mission != 0 ? 1 : 0;
    world.scenes().loadNow(first);
    // Stages are added to the scene just loaded, so this must follow loadNow. A name that no
    // earlier test claims goes to addMechanicsStage.
    if (options.stage == "hunt")
        content::addHuntStage(world);
    else if (content::isMenuStage(options.stage))
        content::addMenuStage(world, options.stage);
    else if (content::isWeaponStage(options.stage))
        content::addWeaponStage(world, options.stage);
    else if (!options.stage.empty())
        content::addMechanicsStage(world, options.stage);
    // Only the level, index 1, can start in play; with --showcase the option has no effect.
    if (options.play && first == 1) content::pressPlayOnStart(world);
}

std::future<std::shared_ptr<engine::AudioClip>> startMenuMusic(const AppOptions& options) {
    // The empty future has no shared state, which keepMenuMusic recognises by valid().
    if (options.showcase || options.mission != 0) return {};
    // Kept as the menu would keep it: 16-bit, which the worker converts too.
    return std::async(std::launch::async, [] { return engine::AudioClip::toPcm16(content::makeMenuMusic()); });
}

void keepMenuMusic(engine::World& world, std::future<std::shared_ptr<engine::AudioClip>>& music) {
    if (!music.valid()) return;
    // get() waits for the worker if it is still busy and leaves the future invalid, so a second
    // call does nothing.
    std::shared_ptr<engine::AudioClip> clip = music.get();
    engine::AudioSystem& audio = engine::audioOf(world);
    // A clip already held under this name is kept and the new one dropped.
    if (clip && !audio.findClip(clip->name())) audio.addClip(std::move(clip));
}

}  // namespace app
