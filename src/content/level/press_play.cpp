#include "content/level/press_play.h"

#include "engine/core/describe.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/menus/main_menue.h"
#include "game/progress/extra_work.h"
#include "kit/effects/level_fade.h"

namespace content {

namespace {

// Made after the level's own objects, so it starts after the mission manager.
class PressPlay : public engine::Component {
    DH_COMPONENT(PressPlay)
public:
    void start() override {
        if (game::ExtraWork* manager = game::findMissionManager(world())) {
            manager->PlayFunc();
            // In play at once: the level's fade in from black is over (it runs
            // while a player reads the briefing).
            if (engine::SceneObject* fading = world().find("levelLoadFadeObj"))
                if (auto* fade = fading->getComponent<kit::LevelFade>())
                    fade->fade(engine::Color::clear(), 0.0f, kit::FadeDirection::In);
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
