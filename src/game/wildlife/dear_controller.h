#pragma once
// A deer. Each frame it measures the player's distance, runs its hit reaction
// and its distance reaction, then carries out the walk, run and idle requests
// found in its flags through the path mover and the "Response" value of its
// state animator. Other components steer a deer only by writing these flags.

#include "engine/audio/audio_clip.h"
#include "engine/core/describe.h"

#include <vector>

namespace engine {
class NavMeshAgent;
class PathMover;
class StateAnimator;
class WaypointPath;
}  // namespace engine

namespace game {

class CharacterDamage;
class ExtraWork;

class DearController : public engine::Component {
    DH_COMPONENT(DearController)
public:
    std::vector<engine::Ref<engine::AudioClip>> SoundsOfDeer;

private:
    engine::Ref<engine::StateAnimator> anime;
    engine::Ref<engine::SceneObject> temp;

public:
    engine::Ref<engine::SceneObject> players;
    float Healthdelay = 0.0f;
    float PlayerDamage = 10.0f;
    engine::Ref<engine::SceneObject> LookatTarget;
    engine::Ref<engine::SceneObject> head;  // the head hit box; gone at death
    bool ijazat = true;                     // an approaching player may still make the deer flee

private:
    float deerRunSpeed = kRunSpeed;

public:
    float walkspeed = 2.0f;
    float runspeed = 5.0f;

private:
    bool ismovingforpetrol = true;
    bool ismoving = true;

public:
    float delay = 0.0f;  // hit-reaction countdown
    float chaseDistance = 0.0f;
    bool walk = false;
    bool run = false;
    bool die = false;
    bool getHit = false;
    bool idle = false;
    bool bhaago = false;
    bool allow1 = true;
    bool displayed = false;  // this deer hid the keep-away warning last (rather than showed it)
    bool NormalBehaviour = false;
    std::vector<engine::Ref<engine::WaypointPath>> NEWPATH;  // roaming, flee, escape
    int waypoint = 0;
    float times = 0.0f;

private:
    engine::Ref<engine::NavMeshAgent> DeerAgent;

public:
    bool allow = true;  // the next walk or run request starts the roaming path
    bool alert = false;
    bool starting = true;
    float distancecalculator = 0.0f;  // to the player, as this frame's update began
    float distancemeasur = 0.0f;

    void dieing();
    void AwareNow();
    void ExecuteNormalBehaviour();
    void gettingHit();
    void running();
    void walking();
    void Ideling();
    engine::Routine BeRelaxed();
    void DecreasePlayerHealthFunc();

    static constexpr float kWalkSpeed = 2.0f;
    static constexpr float kRunSpeed = 7.0f;
    static constexpr float kNearDistance = 25.0f;
    static constexpr float kFarDistance = 60.0f;
    static constexpr float kWarningDistance = 50.0f;
    static constexpr float kHitReactionEnd = 1.0f;
    static constexpr float kAfterHitReaction = -5.0f;
    static constexpr float kRelaxSeconds = 10.0f;
    static constexpr float kRemoveAfterDeathSeconds = 5.0f;

    // "Response" values of the state animator.
    static constexpr int kIdlePose = 1;
    static constexpr int kWalkPose = 2;
    static constexpr int kRunPose = 3;
    static constexpr int kHitPose = 4;
    static constexpr int kDeathPose = 6;

    // Mission rule numbers (ExtraWork.LevelNo) that act through the deer.
    static constexpr int kRuleDieInHitReaction = 3;
    static constexpr int kRuleKeepAway = 5;

    static constexpr int kPathRoaming = 0;
    static constexpr int kPathFlee = 1;
    static constexpr int kPathEscape = 2;

    void start() override;
    void update() override;

    static void describe(engine::Describe<DearController>& d);

private:
    void measureDistance();
    void keepAwayWarning();
    void idleEntry();
    void walkEntry();
    void runEntry();

    int missionRule();
    void setResponse(int value);
    void stopMover();
    void changeSpeed(float speed);
    void setPath(int index);
    float distanceToPlayer() const;

    engine::Ref<engine::PathMover> mover_;
    engine::Ref<CharacterDamage> damage_;
    engine::Ref<ExtraWork> missionManager_;
};

}  // namespace game
