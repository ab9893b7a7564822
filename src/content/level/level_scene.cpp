/*
 * Assembles the level scene in two steps. prepareLevel reads the mission data and plans the
 * selected mission's ground without needing a World; buildLevel turns that result into scene
 * objects. The wire functions then connect the interface, the player rig and the mission setups to
 * the three game components that run the level: ExtraWork, TimeScript and FPSPlayer. Order matters
 * in buildLevel: a part is built before the code that points at it, and the field values from the
 * mission file are applied last.
 */
#include "content/level/level_scene.h"

#include "content/data/field_setter.h"
#include "content/level/ground_sounds.h"
#include "content/level/level_ground.h"
#include "content/level/level_hud.h"
#include "content/level/level_screens.h"
#include "content/level/mission_data.h"
#include "content/level/mission_setups.h"
#include "content/level/play_hud.h"
#include "content/level/player_rig.h"
#include "content/props/level_props.h"
#include "content/props_scene.h"
#include "content/scene_common.h"
#include "content/sounds.h"
#include "content/weapons/mechanics_fitting.h"
#include "content/weapons/mechanics_sounds.h"
#include "content/weapons/weapon_builder.h"
#include "content/world_sounds.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/menus/main_menue.h"
#include "game/player/fps_player.h"
#include "game/progress/extra_work.h"
#include "game/progress/time_script.h"

namespace content {

namespace {
// Runs after the interface, rig and setups are built, since it only copies references to them. The
// two lists are replaced as a whole, in the order the setups came in.
void wireMissionManager(game::ExtraWork& manager, const LevelHud& hud, const PlayerRig& rig,
                        const MissionSetups& setups, engine::AudioSource& music) {
    manager.SoundMusicAudioClip = music;
    manager.player = rig.player;
    manager.FPSPlayerInstance = rig.fps;
    manager.levels.assign(setups.setups.begin(), setups.setups.end());
    manager.playerPositions.assign(setups.startPoints.begin(), setups.startPoints.end());
    manager.MissionPanel = hud.missionPanel;
    manager.pausePanel = hud.screens[kPauseScreen].panel;
    manager.failePanel = hud.screens[kFailureScreen].panel;
    manager.completePanel = hud.screens[kCompletionScreen].panel;
    manager.WarningPanel = hud.warningPanel;
    manager.MissionInfoPanel = hud.missionInfoPanel;
    manager.missionText = hud.missionText;
    manager.failedObjectiveText = hud.screens[kFailureScreen].objective;
    manager.pausedObjectiveText = hud.screens[kPauseScreen].objective;
    manager.completeObjectiveText = hud.screens[kCompletionScreen].objective;
}

// Gives the countdown its panels, its time limits and the result labels it writes to.
void wireCountdown(game::TimeScript& countdown, const LevelHud& hud, const MissionsData& data) {
    countdown.pausePanel = hud.screens[kPauseScreen].panel;
    countdown.failPanel = hud.screens[kFailureScreen].panel;
    countdown.completePanel = hud.screens[kCompletionScreen].panel;
    countdown.timer = hud.timer;
    // One entry per mission in file order, with index 0 included, so mission 3's limit is at
    // totalTime[3]. Skipping an entry would shift the ones after it.
    countdown.totalTime.clear();
    for (const MissionData& m : data.missions) countdown.totalTime.push_back(m.timeLimit);
    // The first three lists get an entry per screen, in the order failure, completion, pause. The
    // totals lists get two, because the pause screen has no such rows, so kPauseScreen is not a
    // valid index into them.
    for (const ResultScreen& s : hud.screens) {
        countdown.ShowTime.emplace_back(s.time);
        countdown.Killed.emplace_back(s.kills);
        countdown.CoinsText.emplace_back(s.coins);
        if (s.totalCoins) countdown.TotalCoins.emplace_back(s.totalCoins);
        if (s.missionsDone) countdown.MissionCompleteText.emplace_back(s.missionsDone);
    }
}

// Hands the player its panels, labels and kill targets. buildLevelScreens later copies some of the
// panel fields set here, so this has to come first.
void wirePlayer(game::FPSPlayer& fps, const LevelHud& hud, const MissionsData& data, engine::AudioSource& music) {
    fps.PlayerHealth = hud.playerHealth->object();
    fps.PlayerCoinsText = hud.playerCoins;
    fps.PausePanel = hud.screens[kPauseScreen].panel;
    fps.GameOverPanelInstace = hud.screens[kFailureScreen].panel;
    fps.MissionCompletePanel = hud.screens[kCompletionScreen].panel;
    fps.PauseLevelNo = hud.screens[kPauseScreen].levelNo;
    fps.FailLevelNo = hud.screens[kFailureScreen].levelNo;
    fps.completeLevelNo = hud.screens[kCompletionScreen].levelNo;
    for (const ResultScreen& s : hud.screens) fps.headshotText.emplace_back(s.headshots);
    // Holds the music alone for now; buildLevelScreens replaces the list with music and clicks.
    fps.SoundMusicAudioSource = {music};
    fps.TotalEnemies.clear();
    // Indexed by mission number like the time limits, with a zeroed kill count of the same length
    // beside it.
    for (const MissionData& m : data.missions) fps.TotalEnemies.push_back(m.killTarget);
    fps.KilledEnemies.assign(fps.TotalEnemies.size(), 0);
}
}  // namespace

namespace {
// What prepareLevel passes to buildLevel. Callers see just a shared_ptr<void>, which still
// destroys the real type correctly.
struct PreparedLevel {
    MissionsData missions;
    std::shared_ptr<LevelGround> ground;
};
}  // namespace

// Uses the mission selected at the moment of the call; a later change of LevelNo does not alter
// the prepared ground.
std::shared_ptr<void> prepareLevel() {
    auto level = std::make_shared<PreparedLevel>();
    level->missions = loadMissionsFile();
    int mission = game::MainMenue::LevelNo;
    // Entry 0 is not playable: with 11 entries the valid numbers are 1 to 10. For bad data or a
    // number outside the range the ground stays null and the level is built without it.
    if (level->missions.error.empty() && mission >= 1 && mission < static_cast<int>(level->missions.missions.size()))
        level->ground = prepareLevelGround(level->missions.missions[static_cast<std::size_t>(mission)], mission,
                                           navigationFileFor(mission), navigationCacheFileFor(mission));
    return level;
}

// Accepts only a pointer made by prepareLevel, because the cast back is unchecked. With null it
// does the preparation here, on the calling thread.
void buildLevel(engine::World& world, const std::shared_ptr<void>& prepared) {
    auto level = std::static_pointer_cast<PreparedLevel>(prepared ? prepared : prepareLevel());
    const MissionsData* data = &level->missions;
    if (!data->error.empty()) engine::log::error("{} (the level opens without its missions)", data->error);
    GroundHeight groundHeight;
    if (level->ground) {
        // Moves the navigation mesh out of the ground, so a prepared level can supply it to one
        // build only.
        buildLevelGround(world, *level->ground);
        // The lambda holds its own share of the ground, so height queries stay valid after this
        // function returns. Without ground the function object stays empty, and it is passed on
        // that way.
        groundHeight = [ground = level->ground](float x, float z) { return ground->heightAt(x, z); };
    }

    GameSounds sounds = gameSounds(world);
    ensureAdsManager(world);

    engine::SceneObject& scriptManager = world.createObject("ScriptManager");
    scriptManager.setTag("ScriptManager");
    auto& manager = scriptManager.addComponent<game::ExtraWork>();
    auto& countdown = scriptManager.addComponent<game::TimeScript>();
    auto& music = scriptManager.addComponent<engine::AudioSource>();
    music.clip = levelMusicClip(world);
    music.loop = true;

    LevelHud hud = buildLevelHud(world, manager);
    PlayerRig rig = buildPlayerRig(world, sounds);
    buildPlayerWeapons(world, *rig.camera);
    encloseInRigRoot(world, rig);
    attachFootsteps(*rig.player, level->ground.get());
    std::string setupError;
    MissionSetups setups = buildMissionSetups(world, *data, setupError, groundHeight);
    // A setup error is reported and building goes on with the setups that were returned.
    if (!setupError.empty()) engine::log::error("{}: {}", data->file, setupError);

    wireMissionManager(manager, hud, rig, setups, music);
    wireCountdown(countdown, hud, *data);
    wirePlayer(*rig.fps, hud, *data, music);
    buildPlayHud(world, hud, rig);
    if (level->ground) fencePlayer(rig, *level->ground);
    const MechanicsSounds mechanics = mechanicsSounds(world);
    placeMissionProps(world, setups, *data, groundHeight, mechanics);
    placeLevelSceneProps(world, setups, *data, groundHeight, *rig.player);
    fitWeaponMechanics(world, *hud.playmodePanel, mechanics);
    // Must follow wirePlayer: it reads the player's panel fields and overwrites the audio source
    // list.
    buildLevelScreens(world, hud, *rig.fps, music, sounds);

    std::string playerError;
    // Applied last, so values from the mission file win over those set during the build. An error
    // is logged and the level still opens.
    if (!applyFields(*rig.player, data->playerFields, playerError))
        engine::log::error("{}: player: {}", data->file, playerError);
}

}  // namespace content
