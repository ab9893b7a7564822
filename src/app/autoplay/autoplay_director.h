#pragma once
// Plays the game from start to finish as a player would: taps through the
// menu, opens each mission, lets the hunter bot play it, reads the result
// screen and goes on (Next, or Home to buy a better weapon). It sits on an
// object kept across scene loads, created before any scene object, so it
// writes the controls before the player reads them each frame.

#include "app/autoplay/hunter_bot.h"
#include "app/autoplay/menu_route.h"
#include "engine/core/component.h"
#include "engine/core/describe.h"
#include "game/player/fps_player.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace autoplay {

struct MissionResult {
    int mission = 0;
    bool won = false;
    float secondsUsed = 0.0f;
    float limit = 0.0f;
    int coins = 0;
    std::string weapon;
    MissionTally tally;
};

class AutoplayDirector : public engine::Component {
    DH_COMPONENT(AutoplayDirector)
public:
    // A campaign from mission 1 to 17 through the menu, or one mission
    // played from its own level load. Lines go to `out`.
    void configure(bool campaign, int mission, std::ostream& out);
    // Starts again (the next soak round); the caller loads the first scene.
    void restart();

    // Ends the program (the windowed game's loop) once the bot is done.
    void quitWhenDone() { quitWhenDone_ = true; }

    bool finished() const { return phase_ == Phase::Done; }
    bool hunting() const { return phase_ == Phase::Hunting; }
    float huntSeconds() const { return huntTime_; }
    int mission() const { return mission_; }
    // The mission's completion or failure screen is up.
    bool resultScreenShown() const;
    const std::vector<MissionResult>& results() const { return results_; }
    bool aborted() const { return !abortReason_.empty(); }

    void update() override;
    static void describe(engine::Describe<AutoplayDirector>&) {}

private:
    enum class Phase { Menu, Loading, Briefing, Settings, Hunting, Outcome, Done };

    void runMenu();
    void startMission();
    void runBriefing();
    void runSettings();
    void runHunt();
    void finishMission(bool won);
    void leaveResult();
    bool tap(const Tap& t);  // false: not possible yet
    void abort(const std::string& why);
    void printResult(const MissionResult& r);

    bool campaign_ = false;
    bool quitWhenDone_ = false;
    int firstMission_ = 1;
    std::ostream* out_ = nullptr;
    Phase phase_ = Phase::Loading;
    int wait_ = 0;

    std::vector<Tap> taps_;
    std::size_t nextTap_ = 0;
    int tapTries_ = 0;
    std::string bought_;
    std::vector<int> prices_;  // the store's prices, remembered from the menu

    engine::Ref<game::FPSPlayer> level_;  // the player of the level in play; empty once it unloads
    int mission_ = 0;
    float limit_ = 0.0f;
    float huntTime_ = 0.0f;
    HunterBot bot_;
    LevelRefs found_;
    std::vector<MissionResult> results_;
    std::string abortReason_;
};

}  // namespace autoplay
