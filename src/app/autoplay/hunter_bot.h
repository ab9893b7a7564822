#pragma once
// The bot's thumbs in a mission: it reads the world through the hunting
// guide and acts only through the virtual controls a player's touches write
// (move stick, look drag, Fire, Zoom, Reload). No field of the game is set
// and no operation of it is called from here.

#include "app/autoplay/hunting_guide.h"

#include <string>
#include <vector>

namespace engine {
class VirtualControls;
class World;
}  // namespace engine

namespace autoplay {

struct MissionTally {
    int shots = 0;
    int hits = 0;        // hit markers shown
    int headshots = 0;   // the HUD's headshot count went up
    std::string events;  // rule events, comma-separated
};

class HunterBot {
public:
    // A new mission: the tally and the chosen target start again.
    void begin(int mission);
    // One frame's decisions, written to the virtual controls for the game's
    // next read of them.
    void step(engine::World& world);
    // Takes every thumb off the screen.
    void letGo(engine::VirtualControls& controls);

    const MissionTally& tally() const { return tally_; }
    void noteEvent(const std::string& event);

private:
    struct Aim {
        float yaw = 0.0f;
        float pitch = 0.0f;
    };

    void countShots(const LevelView& view);
    void watchRules(const LevelView& view);
    const Animal* chooseTarget(engine::World& world, glm::vec3 eye, int layerMask, float dt);
    void turnTowards(engine::VirtualControls& controls, const LevelView& view, glm::vec3 eye, glm::vec3 point,
                     float& errorDegrees);
    void walk(engine::VirtualControls& controls, const LevelView& view, float forward, float side, float dt);
    // A flat direction away from every deer nearer than `within`; zero when none is.
    glm::vec3 awayFromNearDeer(glm::vec3 eye, float within) const;
    static void hold(engine::VirtualControls& controls, const char* button, bool& held, bool wanted);
    bool weaponReady(const LevelView& view) const;
    float effectiveSpread(const LevelView& view, bool zoomed) const;

    int mission_ = 0;
    MissionTally tally_;
    LevelRefs found_;
    std::vector<engine::Ref<engine::SceneObject>> animals_;
    std::vector<Animal> quarry_;
    std::vector<Animal> forbidden_;
    engine::SceneObject* target_ = nullptr;
    float hiddenFor_ = 0.0f;

    // What the HUD showed last frame, to count what changed.
    const void* lastWeapon_ = nullptr;
    int lastBullets_ = 0;
    int lastAmmo_ = 0;
    float lastHitTime_ = 0.0f;
    int lastHeadshots_ = 0;
    int startRule_ = -1;
    int lastRule_ = -1;
    bool warned_ = false;

    int settledFrames_ = 0;
    float sinceFire_ = 10.0f;
    float sinceReload_ = 10.0f;
    bool fireDown_ = false;
    bool zooming_ = false;
    bool sprinting_ = false;
    // Stuck against a tree or rock: sidestep for a moment.
    glm::vec3 lastSpot_{0.0f};
    float stuckFor_ = 0.0f;
    float sidestepLeft_ = 0.0f;
    float sidestepSide_ = 1.0f;
};

}  // namespace autoplay
