// The menu's four dialogs and the loading panel, drawn over every panel.

#include "content/menu/menu_panels.h"
#include "content/menu/menu_widgets.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_rect.h"
#include "game/menus/main_menue.h"

namespace content {

namespace {
using engine::Value;

// Finishes a dialog: puts the buttons into the child named "Box", which menu::dialog() must have
// made, and hides the dialog until it is wanted. The prefix menu:: still means the namespace
// although a parameter has that name, because name lookup before :: ignores variables.
void dialogButtons(engine::World& world, engine::SceneObject& dialog, game::MainMenue& menu,
                   std::initializer_list<menu::ButtonSpec> buttons) {
    menu::buttonRow(world, *dialog.findChild("Box"), menu, 70.0f, buttons, {220.0f, 72.0f});
    dialog.setActive(false);
}
}  // namespace

// Each dialog is built, given its buttons and hidden, then stored in the menu's field of the same
// name. A button's third entry names the method to call as text, so a renamed method must be
// changed here too; the compiler will not notice.
void buildMenuDialogs(engine::World& world, engine::SceneObject& canvas, game::MainMenue& menu) {
    engine::SceneObject& quit = menu::dialog(world, canvas, "QuitPanel", "Quit the game?");
    // Both buttons call QuitFunc; the number passed tells them apart.
    dialogButtons(world, quit, menu,
                  {{"QuitYesButton", "Quit", "QuitFunc", Value::fromInt(3)},
                   {"QuitNoButton", "Stay", "QuitFunc", Value::fromInt(2)}});
    menu.QuitPanel = quit;

    engine::SceneObject& notOwned = menu::dialog(world, canvas, "UnEquipedPanel", "You don't own this weapon");
    dialogButtons(world, notOwned, menu,
                  {{"UnEquipedBackButton", "Back", "BackFunc", Value::fromText("UnEquipedPanelBack")},
                   {"UnEquipedStoreButton", "To the store", "StoreUnEquipedPanelFunc"}});
    menu.UnEquipedPanel = notOwned;

    engine::SceneObject& coins = menu::dialog(world, canvas, "DonotEnoughCoinsPanel", "Not enough coins");
    // This dialog and the one before share BackFunc and differ in the text they pass to it.
    dialogButtons(world, coins, menu,
                  {{"DonotEnoughCoinsBackButton", "Back", "BackFunc", Value::fromText("DonotEnoughCoinsPanelBack")},
                   {"DonotEnoughCoinsVideoButton", "+100 coins", "ShowKestroVideoAsRewarded"}});
    menu.DonotEnoughCoinsPanel = coins;

    engine::SceneObject& network = menu::dialog(world, canvas, "NetworkError", "No video available, try again later");
    dialogButtons(world, network, menu, {{"NetworkErrorOkButton", "OK", "OkNetworkErroFunc"}});
    menu.NetworkError = network;
}

// The bar and the percentage text are separate widgets that both start at zero, so whatever
// reports progress has to update the two together.
void buildLoadingPanel(engine::World& world, engine::SceneObject& canvas, game::MainMenue& menu) {
    engine::SceneObject& loading = ui::panel(world, canvas, "LoadingPanel", {0.03f, 0.05f, 0.03f, 1.0f});
    ui::label(world, loading, "Title", "Loading mission", {{0.5f, 0.5f}, {0.0f, 120.0f}, {800.0f, 80.0f}}, 48.0f);
    engine::SceneObject& barObject = world.createObject("Sliderbar", &loading);
    barObject.addComponent<engine::UiRect>().place({0.5f, 0.5f}, {0.0f, 0.0f}, {800.0f, 40.0f});
    auto& bar = barObject.addComponent<engine::Slider>();
    bar.interactable = false;  // it shows progress; fingers do not move it
    bar.value = 0.0f;
    bar.fillColor = ui::kButtonColor;
    // A clear handle leaves just the fill to be seen, so the slider reads as a progress bar.
    bar.handleColor = engine::Color::clear();
    menu.Sliderbar = bar;
    menu.LoadingText =
        &ui::label(world, loading, "LoadingText", "0 %", {{0.5f, 0.5f}, {0.0f, -70.0f}, {300.0f, 60.0f}}, 40.0f);
    loading.setActive(false);
    menu.LoadingPanel = loading;
}

}  // namespace content
