// The main panel, the loadout (vault) panel and the level selection.
// The main and vault panels leave the middle of the screen clear: the store
// opens over them and shows its turning weapon there.

#include "content/ads/promotion_panel.h"
#include "content/menu/menu_panels.h"
#include "content/menu/menu_widgets.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_rect.h"
#include "game/menus/main_menue.h"
#include "game/progress/mission_catalogue.h"
#include "game/progress/pref_keys.h"

#include <string>

namespace content {

namespace {
using engine::Value;
using menu::ButtonSpec;
using ui::Place;

// Anchors are fractions of the parent's rectangle with y pointing up, so 1.0 is the top edge.
// Positions are offsets from the anchor, so things hung from the top take negative y.
constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
constexpr glm::vec2 kTopRight{1.0f, 1.0f};
constexpr glm::vec2 kLeft{0.0f, 0.5f};
constexpr glm::vec2 kBottom{0.5f, 0.0f};
constexpr glm::vec2 kCentre{0.5f, 0.5f};
// Clear backgrounds let the meadow show; the dark band keeps the text readable.
constexpr engine::Color kClear{0.0f, 0.0f, 0.0f, 0.0f};
constexpr engine::Color kTile{0.12f, 0.16f, 0.11f, 0.92f};

Value text(const char* s) {
    return Value::fromText(s);
}
Value number(int i) {
    return Value::fromInt(i);
}

// The bar is 100 high and centred 50 below the top edge, so it sits flush with it. The title is a
// child of the panel rather than of the bar, and is made after it so that it draws over it. The
// bar's image takes no taps.
void titleBar(engine::World& world, engine::SceneObject& panel, const char* title) {
    engine::SceneObject& bar = world.createObject("TitleBar", &panel);
    bar.addComponent<engine::UiRect>().place(kTop, {0.0f, -50.0f}, {1280.0f, 100.0f});
    auto& image = bar.addComponent<engine::Image>();
    image.color = ui::kPanelColor;
    image.raycastTarget = false;
    ui::label(world, panel, "Title", title, {kTop, {0.0f, -50.0f}, {700.0f, 80.0f}}, 56.0f);
}

// Every panel here puts its balance in the same spot: 160 wide and centred 110 in from the right,
// it ends 30 short of the edge.
engine::Label& balance(engine::World& world, engine::SceneObject& panel) {
    return menu::balance(world, panel, {kTopRight, {-110.0f, -50.0f}, {160.0f, 56.0f}});
}
}  // namespace

// The main panel is the one panel here left active when built; the other two end by hiding
// themselves. Its balance label is appended to CoinsText, a list the vault's label joins too, so
// the menu holds them all in one place.
void buildMainPanel(engine::World& world, engine::SceneObject& canvas, game::MainMenue& menu) {
    engine::SceneObject& main = ui::panel(world, canvas, "MainPanel", kClear);
    titleBar(world, main, "Deer Hunt");
    menu.CoinsText.emplace_back(&balance(world, main));

    // Operations are bound by name as plain strings, so the compiler does not notice when a method
    // of the menu is renamed. Entries without a fourth value pass a default Value. The store gets
    // 0 from here and 1 from the vault panel.
    const ButtonSpec column[] = {
        {"StoreButton", "Store", "StorePanelFunc", number(0)},
        {"SettingButton", "Settings", "SettingPanelFunc"},
        {"FreeCoinsButton", "+100 coins (video)", "ShowKestroVideoAsRewarded"},
        {"RateUsButton", "Rate us", "RateUsFunc"},
        {"MoreGamesButton", "More games", "GamePromtionsFunc"},
    };
    // Steps of 76 leave 8 between buttons 68 high. The five centres run from 190 down to -114
    // about the middle of the left edge.
    float y = 190.0f;
    for (const ButtonSpec& b : column) {
        ui::button(world, main, b.name, b.caption, {kLeft, {170.0f, y}, {280.0f, 68.0f}}, menu, b.operation,
                   b.argument);
        y -= 76.0f;
    }
    ui::button(world, main, "MainPlayButton", "Play", {kBottom, {0.0f, 215.0f}, {320.0f, 96.0f}}, menu, "PlayFunc",
               text("MainPanelPlay"));
    ui::button(world, main, "ResetButton", "Reset progress", {kBottom, {-470.0f, 150.0f}, {280.0f, 64.0f}}, menu,
               "ResetFunc");
    ui::button(world, main, "QuitButton", "Quit", {kBottom, {480.0f, 150.0f}, {200.0f, 64.0f}}, menu, "QuitFunc",
               number(1));
    buildPromotionPanel(world, main);  // on the main panel, beneath every panel opened over it
    menu.MainPanel = main;
}

void buildVaultPanel(engine::World& world, engine::SceneObject& canvas, game::MainMenue& menu) {
    engine::SceneObject& vault = ui::panel(world, canvas, "VaultPanel", kClear);
    titleBar(world, vault, "Loadout");
    menu.CoinsText.emplace_back(&balance(world, vault));

    // Seven tiles along the bottom, above the buttons and the banner strip.
    constexpr glm::vec2 kTileSize{166.0f, 210.0f};
    constexpr float kGap = 12.0f;
    // Three steps left of centre puts the fourth of seven tiles in the middle: steps of 178 give
    // centres from -534 to 534, and outer edges at 617 of the 640 available. The factor is half of
    // seven minus one, so it has to change along with the number of weapon names.
    float x = -3.0f * (kTileSize.x + kGap);
    // The index ties everything together: it is the argument of both operations and the suffix of
    // both object names, and the tile, its button and its cover are appended to their lists in
    // this same order. Reordering the names therefore renumbers the weapons.
    for (std::size_t i = 0; i < std::size(game::prefs::kWeaponNames); ++i, x += kTileSize.x + kGap) {
        std::string name(game::prefs::kWeaponNames[i]);
        // The tile bears the weapon's name: "CurrentWeapon" is written from it.
        engine::SceneObject& tile = world.createObject(name, &vault);
        // Centred at 300 and 210 high, a tile spans 195 to 405, just above the button row, which
        // ends at 182.
        tile.addComponent<engine::UiRect>().place(kBottom, {x, 300.0f}, kTileSize);
        tile.addComponent<engine::Image>().color = kTile;
        ui::label(world, tile, "Name", name, {kTop, {0.0f, -40.0f}, {160.0f, 50.0f}}, 26.0f);
        auto& equip = ui::button(world, tile, "EquipeButton" + std::to_string(i), "Equip",
                                 {kBottom, {0.0f, 50.0f}, {146.0f, 64.0f}}, menu, "EquipedWeaponsFunc",
                                 number(static_cast<int>(i)));
        // The image carries the equip colour; the button adds no tint of its own.
        equip.color = engine::Color::white();
        equip.object().getComponent<engine::Image>()->color = {255.0f, 255.0f, 255.0f, 1.0f};
        menu.EquipeButtons.emplace_back(&equip.object());
        // The cover is as large as the tile and made after the Equip button, so while it is active
        // it lies over that button and takes its taps. Neither of the two is hidden here.
        engine::SceneObject& overlay =
            menu::padlockOverlay(world, tile, "UnEquipeButton" + std::to_string(i), {kCentre, {0.0f, 0.0f}, kTileSize},
                                 &menu, "UnEquipedWeaponsFunc", number(static_cast<int>(i)));
        ui::label(world, overlay, "Text", "Not owned", {kTop, {0.0f, -85.0f}, {160.0f, 40.0f}}, 24.0f);
        menu.UnEquipeButtons.emplace_back(&overlay);
        menu.AllWeapons.emplace_back(&tile);
    }
    menu::buttonRow(world, vault, menu, 150.0f,
                    {{"VaultBackButton", "Back", "BackFunc", text("VaultPanelBack")},
                     {"VaultStoreButton", "Store", "StorePanelFunc", number(1)},
                     {"VaultSettingButton", "Settings", "SettingPanelFunc"},
                     {"VaultQuitButton", "Quit", "QuitFunc", number(4)},
                     {"VaultPlayButton", "Play", "PlayFunc", text("VaultPanelPlay")}},
                    {190.0f, 64.0f});
    vault.setActive(false);
    menu.VaultPanel = vault;
}

void buildLevelManagerPanel(engine::World& world, engine::SceneObject& canvas, game::MainMenue& menu) {
    // Almost opaque, unlike the clear main and vault panels, since nothing behind it needs to be
    // seen.
    engine::SceneObject& levels = ui::panel(world, canvas, "LevelManagerPanel", {0.04f, 0.06f, 0.04f, 0.97f});
    titleBar(world, levels, "Missions");
    // The caption is aligned right and ends at 300, the number is aligned left and starts at 305,
    // so the two labels read as one line.
    ui::label(world, levels, "NextMissionCaption", "Next mission:", {kTopLeft, {170.0f, -50.0f}, {260.0f, 50.0f}},
              30.0f, engine::TextAlign::MiddleRight);
    menu.missionNoText.emplace_back(&ui::label(world, levels, "missionNoText", "1",
                                               {kTopLeft, {345.0f, -50.0f}, {80.0f, 50.0f}}, 30.0f,
                                               engine::TextAlign::MiddleLeft));

    // Six to a row, three rows, the last one shorter.
    constexpr glm::vec2 kButton{150.0f, 96.0f};
    constexpr int kPerRow = 6;
    for (int m = game::kFirstMission; m <= game::kLastMission; ++m) {
        // Counting from m - 1 assumes missions start at 1. Mission 8 gives 7 / 6 = 1 and 7 % 6 =
        // 1: second row, second column.
        int row = (m - 1) / kPerRow;
        int column = (m - 1) % kPerRow;
        // Rows 0 and 1 are full and row 2 takes what is left, so a last mission of 16 would leave
        // 4. This fits 13 to 18 missions.
        int inRow = row < 2 ? kPerRow : game::kLastMission - 2 * kPerRow;
        // Centres the row on its own count. With six in a row the first column is at -2.5 * 174 =
        // -435 and the last at 435; a shorter row is centred the same way.
        float x = (static_cast<float>(column) - 0.5f * static_cast<float>(inRow - 1)) * (kButton.x + 24.0f);
        float y = 150.0f - static_cast<float>(row) * (kButton.y + 22.0f);
        Place place{kCentre, {x, y}, kButton};
        std::string n = std::to_string(m);
        ui::button(world, levels, "Level" + n, n, place, menu, "LevelsFunc", number(m));
        // Shares the button's place and is made after it, so an active lock covers the level and
        // takes its tap. The locks are appended in mission order, the first mission at index 0.
        engine::SceneObject& lock = menu::padlockOverlay(world, levels, "LevelLock" + n, place, &menu, "LevelLockFunc");
        menu.LevelLocks.emplace_back(&lock);
    }
    menu::buttonRow(world, levels, menu, 150.0f,
                    {{"LevelManagerBackButton", "Back", "BackFunc", text("LevelManagerBack")},
                     {"LevelManagerQuitButton", "Quit", "QuitFunc", number(5)}},
                    {190.0f, 64.0f});
    // Stands apart from the row of two, whose right edge is at 198, while this button begins at
    // 300. The menu keeps the object itself in PlayButton.
    auto& play = ui::button(world, levels, "PlayButton", "Play", {kBottom, {430.0f, 160.0f}, {260.0f, 84.0f}}, menu,
                            "PlayFunc", text("LevelManagerPanelPlay"));
    menu.PlayButton = play.object();
    levels.setActive(false);
    menu.LevelManagerPanel = levels;
}

}  // namespace content
