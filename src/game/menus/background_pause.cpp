#include "game/menus/background_pause.h"

#include "engine/core/world.h"
#include "engine/ui/screen.h"
#include "game/menus/menu_panels.h"
#include "game/player/fps_player.h"

namespace game {

void BackgroundPause::update() {
    bool focused = engine::screenOf(world()).focused;
    if (focused != focused_) ApplicationFocus(focused);
}

void BackgroundPause::ApplicationFocus(bool focus) {
    focused_ = focus;
    if (focus) return;
    FPSPlayer* player = object().getComponent<FPSPlayer>();
    if (!player) return;
    // Only play pauses: the screens over it already stand still.
    bool inPlay = menus::shown(player->playmodePanel) && world().clock().timeScale > 0.0f;
    if (!inPlay) return;
    player->PauseFunc();
    player->counter = 1;  // the back key then resumes, as after its own pause
}

void BackgroundPause::describe(engine::Describe<BackgroundPause>& d) {
    d.method("ApplicationFocus", &BackgroundPause::ApplicationFocus);
}

}  // namespace game
