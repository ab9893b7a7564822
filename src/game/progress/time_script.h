#pragma once
// TimeScript: the level countdown beside the mission manager. Counts the
// selected mission's time limit down on scaled time, shows it, fails the
// mission at zero, and keeps the result screens' numbers current.

#include "engine/core/describe.h"

#include <string>
#include <vector>

namespace engine {
class Label;
}

namespace game {

class FPSPlayer;

class TimeScript : public engine::Component {
    DH_COMPONENT(TimeScript)
public:
    engine::Ref<engine::SceneObject> pausePanel;
    engine::Ref<engine::SceneObject> failPanel;
    engine::Ref<engine::SceneObject> completePanel;
    std::vector<float> totalTime;  // seconds left per mission number
    engine::Ref<engine::Label> timer;
    // Per-screen labels: 0 failure, 1 completion, 2 pause.
    std::vector<engine::Ref<engine::Label>> CoinsText;
    std::vector<engine::Ref<engine::Label>> MissionCompleteText;
    std::vector<engine::Ref<engine::Label>> TotalCoins;
    float TimePlayed = 0.0f;
    std::vector<engine::Ref<engine::Label>> ShowTime;
    std::vector<engine::Ref<engine::Label>> Killed;

    void Execution();
    void UpdateLevelTimer(float totalSeconds);
    void ShowFinalTimerAfterFailed(float TimePlays);
    void ShowFinalTimerAfterWin(float TimePlays2);
    void ShowFinalTimerPause(float TimePlays3);

    void start() override;
    void update() override;

    static void describe(engine::Describe<TimeScript>& d);

private:
    void writeClock(engine::Label* label, float seconds, bool absolute);
    void writeNumber(engine::Label* label, long long value);
    FPSPlayer* findPlayer();
    static engine::Label* at(const std::vector<engine::Ref<engine::Label>>& labels, std::size_t index);

    float initailtime = 0.0f;
    float timeElapsed = 0.0f;
    int Result = 0;
    std::string text_;  // reused for every text written
    engine::Ref<FPSPlayer> player_;
};

}  // namespace game
