#pragma once
// ExtraWork: the level's mission manager (on the object tagged
// "ScriptManager"). Switches on the selected mission's setup, places the
// player, writes the briefing texts, and carries the mission rule number that
// other rules consult.

#include "engine/core/describe.h"

#include <string>
#include <vector>

namespace engine {
class AudioSource;
class Image;
class Label;
}  // namespace engine

namespace game {

class FPSPlayer;

class ExtraWork : public engine::Component {
    DH_COMPONENT(ExtraWork)
public:
    engine::Ref<engine::AudioSource> SoundMusicAudioClip;           // the level music, started when the briefing closes
    std::vector<engine::Ref<engine::SceneObject>> playerPositions;  // start point per mission number
    std::vector<engine::Ref<engine::SceneObject>> levels;           // setup per mission number
    engine::Ref<engine::SceneObject> player;
    int LevelNo = 6;  // the mission rule number
    float t = 0.5f;
    engine::Ref<FPSPlayer> FPSPlayerInstance;
    engine::Ref<engine::SceneObject> MissionPanel;
    engine::Ref<engine::SceneObject> pausePanel;
    engine::Ref<engine::SceneObject> failePanel;
    engine::Ref<engine::SceneObject> completePanel;
    engine::Ref<engine::SceneObject> BloodParticle;
    engine::Ref<engine::SceneObject> TimeInstance;
    float delaying = 0.0f;
    engine::Ref<engine::Image> WarningPanel;  // the keep-away warning
    engine::Ref<engine::SceneObject> MissionInfoPanel;
    engine::Ref<engine::Label> missionText;
    engine::Ref<engine::Label> failedObjectiveText;
    engine::Ref<engine::Label> pausedObjectiveText;
    engine::Ref<engine::Label> completeObjectiveText;
    bool yesDestroyed = false;

    void PlayFunc();
    void MissionStartFunc();
    void MissionPlayFunc();
    void GameOverOnTimeFunc();
    void AdvertismentButtonDuringGameplay(std::string URL);

    void start() override;
    void update() override;

    static void describe(engine::Describe<ExtraWork>& d);

private:
    void missionTextFunc();
    std::string remainingText_;  // reused every frame a result screen shows
};

// The mission manager of the level, where rules look it up; null outside the level.
ExtraWork* findMissionManager(engine::World& world);

}  // namespace game
