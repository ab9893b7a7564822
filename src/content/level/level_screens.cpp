#include "content/level/level_screens.h"

#include "content/level/level_hud.h"
#include "content/menu/settings_panel.h"
#include "content/sounds.h"
#include "content/ui/widgets.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_rect.h"
#include "game/player/fps_player.h"

#include <initializer_list>

namespace content {

namespace {
using ui::Place;

constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kBottom{0.5f, 0.0f};
// Buttons sit above the strip the ad banner takes at the bottom of the screen.
constexpr float kButtonRowY = 190.0f;
constexpr glm::vec2 kButtonSize{190.0f, 72.0f};
constexpr float kButtonGap = 16.0f;

struct ScreenButton {
    const char* name;
    const char* caption;
    const char* operation;
    engine::Value argument{};
};

// One centred row of buttons calling the player's operations.
void buttonRow(engine::World& world, engine::SceneObject& panel, game::FPSPlayer& fps,
               std::initializer_list<ScreenButton> buttons) {
    float count = static_cast<float>(buttons.size());
    float x = -0.5f * (count - 1.0f) * (kButtonSize.x + kButtonGap);
    for (const ScreenButton& b : buttons) {
        ui::button(world, panel, b.name, b.caption, {kBottom, {x, kButtonRowY}, kButtonSize}, fps, b.operation,
                   b.argument);
        x += kButtonSize.x + kButtonGap;
    }
}

engine::SceneObject& dialog(engine::World& world, engine::SceneObject& canvas, const char* name, const char* text) {
    engine::SceneObject& panel = ui::panel(world, canvas, name, {0.0f, 0.0f, 0.0f, 0.6f});
    engine::SceneObject& box = ui::panel(world, panel, "Box", ui::kPanelColor);
    box.getComponent<engine::UiRect>()->place(kCentre, {0.0f, 40.0f}, {640.0f, 300.0f});
    ui::label(world, box, "Text", text, {kTop, {0.0f, -70.0f}, {600.0f, 60.0f}}, 36.0f);
    return panel;
}

void screenButtons(engine::World& world, const LevelHud& hud, game::FPSPlayer& fps) {
    buttonRow(world, *hud.screens[kPauseScreen].panel, fps,
              {{"ResumeButton", "Resume", "ResumeFunc"},
               {"HomeButton", "Home", "HomeFunc"},
               {"RestartButton", "Restart", "RestartFunc"},
               {"SettingButton", "Settings", "SettingFunc"},
               {"QuitButton", "Quit", "ExitQuick", engine::Value::fromInt(1)}});
    buttonRow(world, *hud.screens[kFailureScreen].panel, fps,
              {{"RestartButton", "Restart", "RestartFunc"},
               {"HomeButton", "Home", "HomeFunc"},
               {"SettingButton", "Settings", "SettingFunc"}});
    buttonRow(world, *hud.screens[kCompletionScreen].panel, fps,
              {{"NextButton", "Next", "NextFunc"},
               {"RestartButton", "Restart", "RestartFunc"},
               {"HomeButton", "Home", "HomeFunc"},
               {"RateUsButton", "Rate us", "RateUsFunc"},
               {"MoreGamesButton", "More games", "MoreGames"},
               {"SettingButton", "Settings", "SettingFunc"}});
}
}  // namespace

void buildLevelScreens(engine::World& world, const LevelHud& hud, game::FPSPlayer& fps, engine::AudioSource& music,
                       const GameSounds& sounds) {
    // The clicks on their own object, so music and clicks can be told apart.
    engine::SceneObject& clickObject = world.createObject("ClickSound");
    auto& clicks = clickObject.addComponent<engine::AudioSource>();
    clicks.spatialBlend = 0.0f;
    fps.SoundMusicAudioSource = {music, clicks};
    fps.SoundMusicAudioClip = {sounds.click, sounds.click};

    fps.playmodePanel = hud.playmodePanel;
    fps.pausePanel = fps.PausePanel;
    fps.failPanel = fps.GameOverPanelInstace;
    fps.CompletePanel = fps.MissionCompletePanel;
    screenButtons(world, hud, fps);

    engine::SceneObject& canvas = *hud.canvas;
    ui::button(world, *hud.playmodePanel, "SettingButton", "Settings",
               {{0.0f, 1.0f}, {110.0f, -170.0f}, {160.0f, 60.0f}}, fps, "SettingFunc");

    SettingsPanel settings = buildSettingsPanel(world, canvas, fps, {"BackSettingFunc", ""});
    fps.SettingPanel = settings.panel;
    fps.MusicSlider = settings.music;
    fps.SoundSlider = settings.sound;
    fps.SensitivitySlider = settings.sensitivity;
    fps.AutomaticFiringToggle = settings.automaticFiring;

    engine::SceneObject& quit = dialog(world, canvas, "QuitPanel", "Quit the game?");
    engine::SceneObject& box = *quit.findChild("Box");
    ui::button(world, box, "YesButton", "Quit", {kBottom, {-120.0f, 70.0f}, kButtonSize}, fps, "ExitQuick",
               engine::Value::fromInt(3));
    ui::button(world, box, "NoButton", "Stay", {kBottom, {120.0f, 70.0f}, kButtonSize}, fps, "ExitQuick",
               engine::Value::fromInt(2));
    quit.setActive(false);
    fps.QuitPanel = quit;

    engine::SceneObject& loading = ui::panel(world, canvas, "loadingPanel", {0.02f, 0.03f, 0.02f, 1.0f});
    ui::label(world, loading, "LoadingText", "Loading...", {kCentre, {0.0f, 0.0f}, {600.0f, 80.0f}}, 48.0f);
    loading.setActive(false);
    fps.loadingPanel = loading;
}

}  // namespace content
