#pragma once
// The level's interface: the play screen, the briefing, the mission panel,
// and the pause, failure and completion screens. Objects a component field
// points at are named after that field.

#include <array>
#include <vector>

namespace engine {
class Component;
class Image;
class Label;
class SceneObject;
class World;
}  // namespace engine

namespace content {

// One result screen. Rows by screen: 0 failure, 1 completion, 2 pause.
struct ResultScreen {
    engine::SceneObject* panel = nullptr;
    engine::Label* objective = nullptr;
    engine::Label* levelNo = nullptr;
    engine::Label* time = nullptr;
    engine::Label* kills = nullptr;
    engine::Label* headshots = nullptr;
    engine::Label* coins = nullptr;
    engine::Label* totalCoins = nullptr;    // failure and completion only
    engine::Label* missionsDone = nullptr;  // failure and completion only
};

struct LevelHud {
    engine::SceneObject* canvas = nullptr;
    engine::SceneObject* playmodePanel = nullptr;
    engine::Label* timer = nullptr;
    engine::Label* playerHealth = nullptr;
    engine::Label* totalEnemies = nullptr;
    engine::Label* killedEnemies = nullptr;
    engine::Label* playerCoins = nullptr;
    engine::Image* warningPanel = nullptr;
    engine::SceneObject* missionInfoPanel = nullptr;
    engine::Label* missionText = nullptr;
    engine::SceneObject* missionPanel = nullptr;
    std::array<ResultScreen, 3> screens{};  // failure, completion, pause
};

inline constexpr int kFailureScreen = 0;
inline constexpr int kCompletionScreen = 1;
inline constexpr int kPauseScreen = 2;

// `missionManager` receives the briefing and mission panel buttons.
LevelHud buildLevelHud(engine::World& world, engine::Component& missionManager);

}  // namespace content
