#include "content/level/press_play.h"

#include "engine/core/describe.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/menus/main_menue.h"
#include "game/progress/extra_work.h"

namespace content {

namespace {

// Made after the level's own objects, so it starts after the mission manager.
class PressPlay : public engine::Component {
    DH_COMPONENT(PressPlay)
public:
    void start() override {
        if (game::ExtraWork* manager = game::findMissionManager(world())) {
            manager->PlayFunc();
            engine::log::info("mission {} in play: the briefing's Play pressed", game::MainMenue::LevelNo);
        }
        object().setActive(false);
    }
    static void describe(engine::Describe<PressPlay>&) {}
};

}  // namespace

void pressPlayOnStart(engine::World& world) {
    world.createObject("Press Play").addComponent<PressPlay>();
}

}  // namespace content
