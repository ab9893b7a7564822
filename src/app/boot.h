#pragma once
// Bringing a world up: the preference store for this run, the build list,
// the command line's choices, and the first scene.

#include "app/app_options.h"

#include <filesystem>
#include <future>
#include <memory>

namespace engine {
class AudioClip;
class PreferenceStore;
class World;
}  // namespace engine

namespace app {

// --prefs PATH opens that file; otherwise headless runs keep their
// preferences in memory and windowed runs use the player's own file (in
// `userDataFolder` when the platform gives one).
// Null when the path is a folder or a file that is not ours (an error says
// so): the program then stops with kExitBadPreferences.
std::unique_ptr<engine::PreferenceStore> openPreferences(const AppOptions& options,
                                                         const std::filesystem::path& userDataFolder = {});
inline constexpr int kExitBadPreferences = 2;

// The build list (0 the main menu, 1 the level, 2 the showcase) and --mission; loads nothing. Scenario scripts start
// from here.
void prepareWorld(engine::World& world, const AppOptions& options);

// prepareWorld, then loads the main menu; the level with --mission N; the
// showcase with --showcase.
void bootWorld(engine::World& world, const AppOptions& options);

// The menu's music takes a while to synthesise: a run that starts on the menu
// makes it on a worker thread while the window opens (none otherwise), and
// keepMenuMusic() hands it to the world's sound, where the menu finds it.
std::future<std::shared_ptr<engine::AudioClip>> startMenuMusic(const AppOptions& options);
void keepMenuMusic(engine::World& world, std::future<std::shared_ptr<engine::AudioClip>>& music);

}  // namespace app
