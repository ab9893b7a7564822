/*
 * Adds the controls that act on the player to an interface that already exists: button rows on the
 * result screens, the settings and weapons buttons over play, the settings panel, the loadout, two
 * dialogs and the loading cover. Buttons are bound to FPSPlayer by operation name, and the new
 * panels and widgets are stored in its fields so those operations can reach them. The player's
 * pause, failure and completion panels must be set beforehand, as they are copied here. The list
 * of panels that hide the touch controls is gathered last, once every field it reads is filled.
 */
#include "content/level/level_screens.h"

#include "content/level/level_hud.h"
#include "content/menu/menu_data.h"
#include "content/menu/menu_widgets.h"
#include "content/menu/settings_panel.h"
#include "content/sounds.h"
#include "content/ui/widgets.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_rect.h"
#include "game/menus/background_pause.h"
#include "game/menus/main_menue.h"
#include "game/player/fps_player.h"
#include "game/progress/mission_catalogue.h"
#include "game/progress/pref_keys.h"
#include "kit/hud/hide_under_panels.h"

#include <initializer_list>

namespace content {

namespace {
using ui::Place;

// Fractions of the parent, y up: offsets are negative from the top and positive from the bottom.
constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kBottom{0.5f, 0.0f};
// Buttons sit above the strip the ad banner takes at the bottom of the screen.
constexpr float kButtonRowY = 190.0f;
constexpr glm::vec2 kButtonSize{190.0f, 72.0f};
// With the button width this gives a step of 206 from one button's centre to the next.
constexpr float kButtonGap = 16.0f;

// One button of a row. `operation` is a name resolved on the player, so it must match an operation
// there exactly; `argument` is left at its default where none is needed.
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
    // Centre of the first button, chosen so the row is symmetric about the middle. Five buttons
    // start at -0.5 * 4 * 206 = -412 and end at 412; a single one sits at 0.
    float x = -0.5f * (count - 1.0f) * (kButtonSize.x + kButtonGap);
    for (const ScreenButton& b : buttons) {
        ui::button(world, panel, b.name, b.caption, {kBottom, {x, kButtonRowY}, kButtonSize}, fps, b.operation,
                   b.argument);
        x += kButtonSize.x + kButtonGap;
    }
}

// Fills the three result screens, whose panels must already exist.
void screenButtons(engine::World& world, const LevelHud& hud, game::FPSPlayer& fps) {
    // ExitQuick serves three buttons and tells them apart by number: 1 comes from this one, 2 and
    // 3 from the quit dialog.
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
    // Six buttons, centred from -515 to 515. The row has to be built before the lookup of
    // NextButton below, and hiding that button leaves its gap, as the others keep their places.
    buttonRow(world, *hud.screens[kCompletionScreen].panel, fps,
              {{"NextButton", "Next", "NextFunc"},
               {"RestartButton", "Restart", "RestartFunc"},
               {"HomeButton", "Home", "HomeFunc"},
               {"RateUsButton", "Rate us", "RateUsFunc"},
               {"MoreGamesButton", "More games", "MoreGames"},
               {"SettingButton", "Settings", "SettingFunc"}});
    // There is no mission after the last one to go on to.
    if (game::MainMenue::LevelNo >= game::kLastMission)
        hud.screens[kCompletionScreen].panel->findChild("NextButton")->setActive(false);
}

// The loadout in the level: seven tiles with equip buttons, a "not owned"
// cover over each weapon not owned, the dialog it opens and the way back to play.
void buildVault(engine::World& world, engine::SceneObject& canvas, game::FPSPlayer& fps) {
    // Nearly opaque, and built active so its children can be added; it is hidden at the end.
    engine::SceneObject& vault = ui::panel(world, canvas, "VaultPanel", {0.04f, 0.06f, 0.04f, 0.97f});
    ui::label(world, vault, "Title", "Loadout", {kTop, {0.0f, -60.0f}, {800.0f, 70.0f}}, 52.0f);
    constexpr glm::vec2 kTileSize{166.0f, 230.0f};
    constexpr float kGap = 12.0f;
    // Centre of the first of seven tiles: the step is 166 + 12 = 178, so they run from -534 to
    // 534. The factor 3 is half of seven less one and must change with the number of weapons.
    float x = -3.0f * (kTileSize.x + kGap);
    // The index is the weapon's identity throughout: it ends the button names, is the argument of
    // both operations, and is the position in the player's three lists. Each pass must therefore
    // add exactly one entry to each list.
    for (std::size_t i = 0; i < std::size(game::prefs::kWeaponNames); ++i, x += kTileSize.x + kGap) {
        std::string name(game::prefs::kWeaponNames[i]);
        engine::SceneObject& tile = world.createObject(name + " Tile", &vault);
        tile.addComponent<engine::UiRect>().place(kCentre, {x, 60.0f}, kTileSize);
        tile.addComponent<engine::Image>().color = {0.12f, 0.16f, 0.11f, 0.92f};
        ui::label(world, tile, "Name", name, {kTop, {0.0f, -40.0f}, {160.0f, 50.0f}}, 26.0f);
        auto& equip = ui::button(world, tile, "EquipeButton" + std::to_string(i), "Equip",
                                 {kBottom, {0.0f, 50.0f}, {146.0f, 64.0f}}, fps, "EquipedWeaponsFunc",
                                 engine::Value::fromInt(static_cast<int>(i)));
        equip.color = engine::Color::white();
        equip.object().getComponent<engine::Image>()->color = {255.0f, 255.0f, 255.0f, 1.0f};
        fps.EquipeButtons.emplace_back(&equip.object());
        // As large as the tile, so it covers the equip button too. Both are made for every weapon;
        // which one shows is not decided here.
        engine::SceneObject& overlay =
            menu::padlockOverlay(world, tile, "UnEquipeButton" + std::to_string(i), {kCentre, {0.0f, 0.0f}, kTileSize},
                                 &fps, "UnEquipedWeaponsFunc", engine::Value::fromInt(static_cast<int>(i)));
        ui::label(world, overlay, "Text", "Not owned", {kTop, {0.0f, -85.0f}, {160.0f, 40.0f}}, 24.0f);
        fps.UnEquipeButtons.emplace_back(&overlay);
        fps.AllWeapons.emplace_back(&tile);
    }
    // The shared menu helper, not the local buttonRow: it takes the row's height and an optional
    // button size. This button passes a text argument rather than a number.
    menu::buttonRow(world, vault, fps, kButtonRowY,
                    {{"VaultPlayButton", "Play", "VaultPlayFunc", engine::Value::fromText("VaultPanelPlay")}});
    vault.setActive(false);
    fps.VaultPanel = vault;

    // Opened over the loadout, so it is a sibling on the canvas and not a child of the vault. The
    // lookup below relies on the dialog having a child named "Box".
    engine::SceneObject& notOwned = menu::dialog(world, canvas, "UnEquipedPanel", "You don't own this weapon");
    menu::buttonRow(world, *notOwned.findChild("Box"), fps, 70.0f,
                    {{"UnEquipedBackButton", "Back", "UnEquipedPanelVaultPanelBackFunc"},
                     {"UnEquipedStoreButton", "To the store", "UnEquipedPanelVaultPanelPlayFunc"}},
                    {220.0f, 72.0f});
    notOwned.setActive(false);
    fps.UnEquipedPanel = notOwned;
}
}  // namespace

// Call once the interface is built and the player is wired; it dereferences the canvas, the play
// panel and the result panels without checks.
void buildLevelScreens(engine::World& world, const LevelHud& hud, game::FPSPlayer& fps, engine::AudioSource& music,
                       const GameSounds& sounds) {
    // The clicks on their own object, so music and clicks can be told apart.
    engine::SceneObject& clickObject = world.createObject("ClickSound");
    auto& clicks = clickObject.addComponent<engine::AudioSource>();
    // Clicks belong to the interface, so they play flat instead of from a place in the level.
    clicks.spatialBlend = 0.0f;
    // Replaces the list that held the music alone. Position 0 is the music and 1 the clicks, so
    // the order must be kept.
    fps.SoundMusicAudioSource = {music, clicks};
    fps.SoundMusicAudioClip = {sounds.click, sounds.click};

    LinksData links = loadLinksFile();
    // A bad links file is not fatal: it is logged and the screens are still built.
    if (!links.error.empty()) engine::log::error("{} (the link buttons open nothing)", links.error);
    fps.appStoreLink = links.appStorePage;
    fps.developerLink = links.developerPage;

    fps.object().addComponent<game::BackgroundPause>();
    fps.playmodePanel = hud.playmodePanel;
    // These fields differ from their sources in spelling, some by case alone, yet are separate
    // members. Copying before the sources are set would leave them empty.
    fps.pausePanel = fps.PausePanel;
    fps.failPanel = fps.GameOverPanelInstace;
    fps.CompletePanel = fps.MissionCompletePanel;
    screenButtons(world, hud, fps);

    engine::SceneObject& canvas = *hud.canvas;
    // Continues the column under the Mission button, measured from the top: that one spans 75 to
    // 125, this one 140 to 200 and Weapons 210 to 270.
    ui::button(world, *hud.playmodePanel, "PlaySettingButton", "Settings",
               {{0.0f, 1.0f}, {110.0f, -170.0f}, {160.0f, 60.0f}}, fps, "SettingFunc");
    ui::button(world, *hud.playmodePanel, "VaultButton", "Weapons", {{0.0f, 1.0f}, {110.0f, -240.0f}, {160.0f, 60.0f}},
               fps, "VaultFunc");

    // Built with the player as the target of its controls; the widgets that come back are stored
    // so the player can read and set them.
    SettingsPanel settings = buildSettingsPanel(world, canvas, fps, {"BackSettingFunc", ""});
    fps.SettingPanel = settings.panel;
    fps.MusicSlider = settings.music;
    fps.SoundSlider = settings.sound;
    fps.SensitivitySlider = settings.sensitivity;
    fps.AutomaticFiringToggle = settings.automaticFiring;

    buildVault(world, canvas, fps);

    // Both answers go to ExitQuick, 3 for Quit and 2 for Stay. The dialog starts hidden.
    engine::SceneObject& quit = menu::dialog(world, canvas, "QuitPanel", "Quit the game?");
    menu::buttonRow(world, *quit.findChild("Box"), fps, 70.0f,
                    {{"QuitYesButton", "Quit", "ExitQuick", engine::Value::fromInt(3)},
                     {"QuitNoButton", "Stay", "ExitQuick", engine::Value::fromInt(2)}},
                    {220.0f, 72.0f});
    quit.setActive(false);
    fps.QuitPanel = quit;

    // Fully opaque, unlike the loadout, so nothing of the level shows through while it is up.
    engine::SceneObject& loading = ui::panel(world, canvas, "loadingPanel", {0.02f, 0.03f, 0.02f, 1.0f});
    ui::label(world, loading, "LoadingText", "Loading...", {kCentre, {0.0f, 0.0f}, {600.0f, 80.0f}}, 48.0f);
    loading.setActive(false);
    fps.loadingPanel = loading;

    // No on-screen control draws over, or takes the taps of, a screen opened over play.
    if (engine::SceneObject* controls = hud.playmodePanel->findChild("Touch Controls")) {
        // Sits on the canvas and not on the controls it hides, so it does not depend on their
        // being active. Without touch controls it is not added at all.
        auto& hide = canvas.addComponent<kit::HideUnderPanels>();
        hide.target = *controls;
        // Takes the fields as they are now, so it must stay below the code that sets them. A new
        // screen that opens over play has to be added here as well, or the controls will stay
        // visible with it.
        hide.panels = {fps.GameOverPanelInstace, fps.MissionCompletePanel, fps.PausePanel, fps.SettingPanel,
                       fps.VaultPanel,           fps.UnEquipedPanel,       fps.QuitPanel,  fps.loadingPanel};
    }
}

}  // namespace content
