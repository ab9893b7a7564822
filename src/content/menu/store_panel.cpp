// The weapon store: a window onto the seven turning displays (the weapons'
// own models), next and previous, the statistics, a padlock with the price
// over a weapon not owned, the buy button and the way to the loadout.
// Opaque bars frame the window, so whatever panel the store opens over is
// covered everywhere but where the weapon turns.

#include "content/menu/menu_data.h"
#include "content/menu/menu_panels.h"
#include "content/menu/menu_widgets.h"
#include "content/weapons/weapon_models.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_rect.h"
#include "game/menus/main_menue.h"
#include "game/progress/pref_keys.h"
#include "game/props/weapons_rotation.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <string>

namespace content {

namespace {
using engine::Value;
using ui::Place;

constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
constexpr glm::vec2 kTopRight{1.0f, 1.0f};
constexpr glm::vec2 kBottomLeft{0.0f, 0.0f};
constexpr glm::vec2 kBottom{0.5f, 0.0f};
constexpr engine::Color kBar{0.05f, 0.07f, 0.05f, 1.0f};
// The window onto the displays, in canvas pixels from the bottom left.
constexpr float kWindowLeft = 380.0f;
constexpr float kWindowRight = 900.0f;
constexpr float kWindowBottom = 350.0f;
constexpr float kWindowTop = 620.0f;
// Where the displays stand before the menu's camera: up into the middle of the
// window, at the distance where a display fills as much of it at any field of
// view as it does with 2.02 m of view above and below the centre.
constexpr float kDisplayRise = 0.55f;
constexpr float kDisplayHalfView = 2.0207f;
constexpr float kDisplayLength = 1.1f;  // metres the longest side is scaled to

void bar(engine::World& world, engine::SceneObject& panel, const char* name, float left, float bottom, float right,
         float top) {
    engine::SceneObject& piece = world.createObject(name, &panel);
    piece.addComponent<engine::UiRect>().place(kBottomLeft, {0.5f * (left + right), 0.5f * (bottom + top)},
                                               {right - left, top - bottom});
    piece.addComponent<engine::Image>().color = kBar;
}

engine::Label& statistic(engine::World& world, engine::SceneObject& panel, const char* name, const char* caption,
                         int row) {
    float y = -150.0f - 56.0f * static_cast<float>(row);
    ui::label(world, panel, std::string(name) + " Caption", caption, {kTopLeft, {110.0f, y}, {180.0f, 50.0f}}, 28.0f,
              engine::TextAlign::MiddleLeft);
    return ui::label(world, panel, name, "0", {kTopLeft, {290.0f, y}, {160.0f, 50.0f}}, 30.0f,
                     engine::TextAlign::MiddleRight);
}

// The turning model of weapon i, hidden unless it is the one shown.
engine::SceneObject& display(engine::World& world, engine::SceneObject& panel, int i) {
    std::string name(game::prefs::kWeaponNames[static_cast<std::size_t>(i)]);
    engine::SceneObject& stand = world.createObject(name, &panel);
    stand.addComponent<game::WeaponsRotation>();
    engine::SceneObject& model = world.createObject("weaponMesh", &stand);
    float length = weaponModelLength(i);
    float scale = length > 0.0f ? kDisplayLength / length : 1.0f;
    // Turned side-on and centred on the stand's axis.
    model.transform().setLocalScale(glm::vec3(scale));
    model.transform().setLocalRotation(glm::quat(glm::radians(glm::vec3(0.0f, 90.0f, 0.0f))));
    model.transform().setLocalPosition({-0.5f * length * scale, 0.0f, 0.0f});
    auto& renderer = model.addComponent<engine::MeshRenderer>();
    renderer.mesh = weaponModelMesh(i);
    stand.setActive(i == 0);
    return stand;
}
}  // namespace

void buildStorePanel(engine::World& world, engine::SceneObject& canvas, game::MainMenue& menu, const StoreData& store) {
    engine::SceneObject& panel = ui::group(world, canvas, "StorePanel");
    bar(world, panel, "TopBar", 0.0f, kWindowTop, 1280.0f, 720.0f);
    bar(world, panel, "BottomBar", 0.0f, 0.0f, 1280.0f, kWindowBottom);
    bar(world, panel, "LeftBar", 0.0f, kWindowBottom, kWindowLeft, kWindowTop);
    bar(world, panel, "RightBar", kWindowRight, kWindowBottom, 1280.0f, kWindowTop);

    ui::label(world, panel, "Title", "Store", {kTop, {0.0f, -50.0f}, {600.0f, 80.0f}}, 56.0f);
    menu.CoinsText.emplace_back(&menu::balance(world, panel, {kTopRight, {-110.0f, -50.0f}, {160.0f, 56.0f}}));

    menu.Damage = &statistic(world, panel, "Damage", "Damage", 0);
    menu.Speed = &statistic(world, panel, "Speed", "Speed", 1);
    menu.Accuracy = &statistic(world, panel, "Accuracy", "Accuracy", 2);
    menu.Magazine = &statistic(world, panel, "Magazine", "Magazine", 3);
    menu.Bullets = &statistic(world, panel, "Bullets", "Bullets", 4);
    menu.Speciality =
        &ui::label(world, panel, "Speciality", "Quick Reload", {kTopRight, {-190.0f, -160.0f}, {360.0f, 60.0f}}, 32.0f);

    for (int i = 0; i < kWeaponModelCount; ++i) {
        engine::SceneObject& stand = display(world, panel, i);
        menu.WeaponsArray.emplace_back(&stand);
        // A padlock with the price at the window's corner; the turning weapon stays in view.
        std::string lockName = "Lock" + std::to_string(i);
        engine::SceneObject& lock = menu::padlockOverlay(
            world, panel, lockName, {kBottomLeft, {kWindowLeft + 90.0f, kWindowTop - 60.0f}, {150.0f, 96.0f}});
        lock.getComponent<engine::Image>()->raycastTarget = false;
        int price = static_cast<std::size_t>(i) < store.prices.size() ? store.prices[static_cast<std::size_t>(i)] : 0;
        engine::Label& priceText = menu::balance(world, lock, {kBottom, {20.0f, -22.0f}, {90.0f, 36.0f}});
        priceText.object().setName("Price");
        priceText.text = std::to_string(price);
        lock.setActive(false);
        menu.Lock.emplace_back(&lock);
    }

    constexpr glm::vec2 kArrow{80.0f, 96.0f};
    ui::button(world, panel, "PreviousButton", "<", {kBottomLeft, {kWindowLeft + 50.0f, 400.0f}, kArrow}, menu,
               "StoreBuyingFunc", Value::fromInt(2));
    ui::button(world, panel, "NextButton", ">", {kBottomLeft, {kWindowRight - 50.0f, 400.0f}, kArrow}, menu,
               "StoreBuyingFunc", Value::fromInt(1));
    auto& buy = ui::button(world, panel, "BuyButton", "Buy", {kBottom, {0.0f, 260.0f}, {260.0f, 84.0f}}, menu,
                           "StoreBuyingFunc", Value::fromInt(3));
    menu.BuyButton = buy.object();
    auto& owned = ui::button(world, panel, "PlayWeaponVault", "Loadout", {kBottom, {0.0f, 260.0f}, {260.0f, 84.0f}},
                             menu, "VaultFunc");
    owned.object().setActive(false);
    menu.PlayWeaponVault = owned.object();
    menu::buttonRow(world, panel, menu, 150.0f,
                    {{"StoreBackButton", "Back", "BackFunc", Value::fromText("StorePanelBack")},
                     {"StoreSettingButton", "Settings", "SettingPanelFunc"},
                     {"StorePlayButton", "Play", "PlayFunc", Value::fromText("StorePanelPlay")}},
                    {200.0f, 64.0f});
    panel.setActive(false);
    menu.StorePanel = panel;
}

void frameStoreDisplays(game::MainMenue& menu, const engine::SceneObject& camera) {
    const engine::Transform& eye = camera.transform();
    float fieldOfView = 60.0f;
    if (const auto* lens = camera.getComponent<engine::Camera>()) fieldOfView = lens->fieldOfView;
    float distance = kDisplayHalfView / std::tan(glm::radians(0.5f * fieldOfView));
    glm::vec3 at = eye.position() + eye.rotation() * glm::vec3(0.0f, kDisplayRise, distance);
    // Upright and side-on to the view, whatever the camera's tilt: they turn about the world's up.
    glm::vec3 ahead = eye.forward();
    glm::vec3 level{ahead.x, 0.0f, ahead.z};
    glm::quat facing =
        glm::dot(level, level) > 1e-8f ? engine::lookRotation(glm::normalize(level)) : glm::quat(1, 0, 0, 0);
    for (const auto& display : menu.WeaponsArray) {
        if (auto* stand = display.get()) {
            stand->transform().setPosition(at);
            stand->transform().setRotation(facing);
        }
    }
}

}  // namespace content
