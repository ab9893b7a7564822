#pragma once
// A tiny world for the runner's own tests and scripts: components with every
// kind of field the runner reads and writes, a delayed call, a routine, a
// label-like sign, a dial and a watcher of the virtual controls.

#include "scenario/hooks.h"

#include "engine/core/describe.h"
#include "engine/core/world.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace sandbox {

// Drawn text, as a label would be: `text` and `color`, and something to see.
class Sign : public engine::Component {
    DH_COMPONENT(Sign)
public:
    std::string text;
    engine::Color color = engine::Color::white();

    bool drawsSomething() const override { return true; }
    static void describe(engine::Describe<Sign>& d);
};

// Like a button's colours: a `color` field on something that draws nothing.
class Tint : public engine::Component {
    DH_COMPONENT(Tint)
public:
    engine::Color color = engine::Color::black();
    static void describe(engine::Describe<Tint>& d);
};

// A slider-like control: a described `value`, nothing drawn by itself.
class Dial : public engine::Component {
    DH_COMPONENT(Dial)
public:
    float value = 0.25f;
    static void describe(engine::Describe<Dial>& d);
};

class Gadget : public engine::Component {
    DH_COMPONENT(Gadget)
public:
    int count = 0;
    float speed = 1.5f;
    double precise = 0.0;
    bool armed = false;
    std::string note;
    std::vector<int> tally{0, 0, 0, 0};
    glm::vec3 offset{0.0f};
    engine::Color tint = engine::Color::white();
    engine::Ref<engine::SceneObject> target;
    engine::Ref<Sign> sign;
    int updates = 0;
    float distance = 0.0f;  // to `target`, as of the last frame
    bool rollRepeated = false;

    void update() override;

    void Add(int amount) { count += amount; }
    void Say(std::string text, float value);
    // Arms after `seconds` of scaled time, through a delayed call.
    void ArmLater(float seconds) { callLater("Arm", seconds); }
    void Arm();
    // Counts `count` down by one each scaled second.
    engine::Routine Countdown();
    void SetTimeScale(float scale);
    void Point(engine::Ref<engine::SceneObject> at) { target = at; }
    // Draws a number from the world's generator; rollRepeated tells whether it
    // is the same as the draw before.
    void Roll();

    static void describe(engine::Describe<Gadget>& d);

private:
    int lastRoll_ = -1;
};

// Writes down what the virtual controls show it each frame.
class Watcher : public engine::Component {
    DH_COMPONENT(Watcher)
public:
    int fireDowns = 0;
    int fireUps = 0;
    bool fireHeld = false;
    int heldFrames = 0;
    int escapeDowns = 0;
    float moveX = 0.0f;

    void update() override;
    static void describe(engine::Describe<Watcher>& d);
};

// Build list: 0 "Yard" (the objects the tests use), 1 "Shed" (one sign).
void registerSandboxScenes(engine::World& world);

// The sandbox's own mission choice (1 to 3) and preference defaults
// ("Lives" 3, "Volume" 1), standing in for the game layer.
struct SandboxGame {
    int mission = 1;
};
scenario::Hooks sandboxHooks(SandboxGame& game);

}  // namespace sandbox
