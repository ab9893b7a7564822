#pragma once
// MainMenue: the main menu scene's component. Holds the selected mission for
// the whole process and, on start, brings the saved progress into shape
// (first-run coins, sensitivity floor, default loadout).

#include "engine/audio/audio_clip.h"
#include "engine/core/describe.h"

#include <vector>

namespace engine {
class AudioSource;
class Label;
}  // namespace engine

namespace game {

class MainMenue : public engine::Component {
    DH_COMPONENT(MainMenue)
public:
    // The selected mission, 1 to 17; kept across scene loads, never saved.
    static inline int LevelNo = 1;

    engine::Ref<engine::SceneObject> MainPanel;
    engine::Ref<engine::SceneObject> StorePanel;
    engine::Ref<engine::SceneObject> PlayButton;
    int Coins = 200;
    std::vector<engine::Ref<engine::Label>> CoinsText;
    std::vector<engine::Ref<engine::AudioSource>> SoundMusicAudioSource;  // 0: music, 1: click
    std::vector<engine::Ref<engine::AudioClip>> SoundMusicAudioClip;      // 0: music, 1: click
    float delayInKestroRewarded = 0.0f;

    void CoinsTextFunc();
    void ResetFunc();

    static constexpr int kStartingCoins = 200;
    static constexpr float kLowestSensitivity = 3.0f;  // at or below this, the default comes back
    static constexpr float kDefaultSensitivity = 4.0f;
    static constexpr float kResetDelayTime = -23255.0f;

    void start() override;
    void update() override;

    static void describe(engine::Describe<MainMenue>& d);

private:
    void click();
};

}  // namespace game
