#include "content/menu/menu_scene.h"

#include "content/menu/menu_backdrop.h"
#include "content/scene_common.h"
#include "content/sounds.h"
#include "content/ui/widgets.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/ui/label.h"
#include "game/menus/main_menue.h"

namespace content {

namespace {
constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr glm::vec2 kTopRight{1.0f, 1.0f};
constexpr glm::vec2 kBottomLeft{0.0f, 0.0f};

engine::Label& coinLabel(engine::World& world, engine::SceneObject& panel) {
    return ui::label(world, panel, "CoinsText", "0", {kTopRight, {-120.0f, -45.0f}, {200.0f, 50.0f}}, 36.0f,
                     engine::TextAlign::MiddleRight);
}
}  // namespace

void buildMenu(engine::World& world) {
    GameSounds sounds = gameSounds(world);
    ensureAdsManager(world);

    engine::SceneObject& menuObject = world.createObject("MainMenue");
    auto& menu = menuObject.addComponent<game::MainMenue>();
    auto& music = menuObject.addComponent<engine::AudioSource>();
    music.clip = sounds.menuMusic;
    music.loop = true;
    auto& clicks = menuObject.addComponent<engine::AudioSource>();
    menu.SoundMusicAudioSource = {music, clicks};
    menu.SoundMusicAudioClip = {sounds.menuMusic, sounds.click};

    engine::SceneObject& canvas = ui::canvas(world, "Canvas", 0);
    engine::SceneObject& main = ui::panel(world, canvas, "MainPanel", ui::kPanelColor);
    ui::label(world, main, "Title", "Deer Hunt", {kTop, {0.0f, -140.0f}, {800.0f, 90.0f}}, 72.0f);
    menu.CoinsText.emplace_back(&coinLabel(world, main));
    ui::button(world, main, "ResetButton", "Reset progress", {kBottomLeft, {150.0f, 60.0f}, {260.0f, 60.0f}}, menu,
               "ResetFunc");
    menu.MainPanel = main;

    engine::SceneObject& store = ui::panel(world, canvas, "StorePanel", ui::kPanelColor);
    ui::label(world, store, "Title", "Store", {kTop, {0.0f, -80.0f}, {800.0f, 70.0f}}, 56.0f);
    menu.CoinsText.emplace_back(&coinLabel(world, store));
    store.setActive(false);
    menu.StorePanel = store;
    buildMenuBackdrop(world);
}

}  // namespace content
