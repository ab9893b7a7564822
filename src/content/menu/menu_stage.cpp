/*
 * Plays a scripted walk to one named screen and then asks the program to quit. The name is turned
 * into a list of steps, small functions polled once a frame or more until they return true. A
 * component on an object that survives scene loads works through the list in order. A step that
 * finds its scene or component missing simply reports false, which is how the script waits for
 * loading.
 */
#include "content/menu/menu_stage.h"

#include "engine/core/describe.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/system/quit.h"
#include "game/menus/main_menue.h"
#include "game/player/fps_player.h"
#include "game/progress/extra_work.h"

#include <functional>
#include <string_view>
#include <vector>

namespace content {

namespace {
constexpr std::string_view kPrefix = "menu-";

// One step of a staged walk through the menus: done when it returns true.
using Step = std::function<bool(engine::World&)>;

game::MainMenue* menu(engine::World& w) {
    return w.findComponent<game::MainMenue>();
}
game::FPSPlayer* player(engine::World& w) {
    return w.findComponent<game::FPSPlayer>();
}

// Looks the menu up again at each poll, so no pointer is kept across a scene load. The action runs
// once: the first poll that finds the menu returns true, and the walk moves on.
Step onMenu(std::function<void(game::MainMenue&)> act) {
    return [act = std::move(act)](engine::World& w) {
        game::MainMenue* m = menu(w);
        if (!m) return false;
        act(*m);
        return true;
    };
}
Step onPlayer(std::function<void(game::FPSPlayer&)> act) {
    return [act = std::move(act)](engine::World& w) {
        game::FPSPlayer* p = player(w);
        if (!p) return false;
        act(*p);
        return true;
    };
}
// Holds for `seconds` of real time (the screens freeze scaled time).
Step hold(double seconds) {
    // The deadline starts at -1, meaning not yet set, and is fixed at the first poll. The wait
    // thus counts from the step's turn and not from when the list was built. The deadline stays in
    // the closure, so a step serves for one wait.
    return [seconds, until = -1.0](engine::World& w) mutable {
        if (until < 0.0) until = w.time().unscaledTime + seconds;
        return w.time().unscaledTime >= until;
    };
}
Step inScene(std::string_view name) {
    // Waits until no load is pending as well as for the name. The view is captured without copying
    // the text, so callers must pass strings that outlive the step, such as literals.
    return [name](engine::World& w) { return w.scenes().activeName() == name && !w.scenes().loadPending(); };
}

std::vector<Step> toMissions() {
    return {onMenu([](auto& m) { m.PlayFunc("MainPanelPlay"); }), hold(0.2),
            onMenu([](auto& m) { m.PlayFunc("VaultPanelPlay"); }), hold(0.2), onMenu([](auto& m) { m.LevelsFunc(3); })};
}

std::vector<Step> toLevel() {
    std::vector<Step> steps = toMissions();
    steps.push_back(hold(0.3));
    steps.push_back(onMenu([](auto& m) { m.PlayFunc("LevelManagerPanelPlay"); }));
    steps.push_back(inScene("Level"));
    steps.push_back(hold(1.5));
    return steps;
}

std::vector<Step> inPlay() {
    std::vector<Step> steps = toLevel();
    // Returns true even when no ExtraWork is found, so unlike the other actions it does not wait
    // for its component.
    steps.push_back([](engine::World& w) {
        if (auto* manager = w.findComponent<game::ExtraWork>()) manager->PlayFunc();
        return true;
    });
    steps.push_back(hold(2.0));
    return steps;
}

// An empty list means the shot is unknown. The early shots return lists of their own; those after
// the briefing extend the walk into play and share the final hold.
std::vector<Step> program(std::string_view shot) {
    if (shot == "main") return {hold(1.0)};
    if (shot == "loadout") return {onMenu([](auto& m) { m.PlayFunc("MainPanelPlay"); }), hold(0.5)};
    if (shot == "missions") {
        std::vector<Step> steps = toMissions();
        steps.push_back(hold(0.5));
        return steps;
    }
    if (shot == "store")
        return {onMenu([](auto& m) {
                    m.StorePanelFunc(0);
                    m.StoreBuyingFunc(1);
                }),
                hold(2.5)};
    if (shot == "loading") {
        std::vector<Step> steps = toMissions();
        steps.push_back(hold(0.3));
        steps.push_back(onMenu([](auto& m) { m.PlayFunc("LevelManagerPanelPlay"); }));
        return steps;  // the picture is the frame after the request, the bar on its way
    }
    if (shot == "briefing") return toLevel();
    std::vector<Step> steps = inPlay();
    if (shot == "pause") {
        steps.push_back(onPlayer([](auto& p) { p.PauseFunc(); }));
    } else if (shot == "failure") {
        steps.push_back(onPlayer([](auto& p) { p.GameOverFunc(); }));
    } else if (shot == "completion") {
        steps.push_back(onPlayer([](auto& p) { p.MissionCompleteFunc(); }));
    } else if (shot == "home") {
        // Goes home by way of the completion screen, then waits for the menu scene before the
        // final hold.
        steps.push_back(onPlayer([](auto& p) { p.MissionCompleteFunc(); }));
        steps.push_back(hold(1.0));
        steps.push_back(onPlayer([](auto& p) { p.HomeFunc(); }));
        steps.push_back(inScene("MainMenu"));
    } else if (shot != "play") {
        return {};
    }
    steps.push_back(hold(2.0));
    return steps;
}

class MenuStage : public engine::Component {
    DH_COMPONENT(MenuStage)
public:
    std::vector<Step> steps;

    // The walk crosses from the menu into the level and sometimes back, and would end at the first
    // load if its object went with the scene.
    void awake() override { world().keepOnLoad(object()); }
    // Several finished steps can pass in one frame; the first that returns false stops the loop
    // and is polled again next frame. Quitting is requested in the same update that completes the
    // last step.
    void update() override {
        while (next_ < steps.size() && steps[next_](world())) ++next_;
        if (next_ == steps.size()) engine::requestQuit();
    }

    static void describe(engine::Describe<MenuStage>&) {}

private:
    std::size_t next_ = 0;
};
}  // namespace

bool isMenuStage(std::string_view stage) {
    return stage.starts_with(kPrefix);
}

// Call only with a stage that isMenuStage accepts, since the prefix is cut off unchecked:
// "menu-pause" becomes "pause", while a string shorter than the prefix makes substr throw. Nothing
// is created for an unknown shot.
bool addMenuStage(engine::World& world, std::string_view stage) {
    std::vector<Step> steps = program(stage.substr(kPrefix.size()));
    if (steps.empty()) return false;
    engine::SceneObject& director = world.createObject("MenuStage");
    director.addComponent<MenuStage>().steps = std::move(steps);
    return true;
}

}  // namespace content
