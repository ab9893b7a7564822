/*
 * Assembles the whole menu scene around a single MainMenue component. The component is made first,
 * and each later stage hands it what it will drive: sounds, store prices and links, then the
 * panels and their controls. The panels go under one canvas, and the order of the calls is their
 * draw order. The backdrop comes last, because framing the store displays and hiding the logo both
 * need panels that already exist.
 */
#include "content/menu/menu_scene.h"

#include "content/ads/ads_manager_object.h"
#include "content/menu/menu_backdrop.h"
#include "content/menu/menu_data.h"
#include "content/menu/menu_panels.h"
#include "content/menu/settings_panel.h"
#include "content/sounds.h"
#include "content/ui/widgets.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/menus/main_menue.h"
#include "kit/hud/hide_under_panels.h"

namespace content {

void buildMenu(engine::World& world) {
    GameSounds sounds = gameSounds(world);
    buildAdsManager(world);  // the menu always holds its own; a reloaded menu's removes itself

    engine::SceneObject& menuObject = world.createObject("MainMenue");
    auto& menu = menuObject.addComponent<game::MainMenue>();
    // Music and clicks on objects of their own, so each can be heard (and checked) apart.
    engine::AudioClip* music = menuMusicClip(world);
    engine::SceneObject& musicObject = world.createObject("MenuMusic");
    auto& musicSource = musicObject.addComponent<engine::AudioSource>();
    musicSource.clip = music;
    musicSource.loop = true;
    musicSource.spatialBlend = 0.0f;
    engine::SceneObject& clickObject = world.createObject("ClickSound");
    auto& clickSource = clickObject.addComponent<engine::AudioSource>();
    clickSource.spatialBlend = 0.0f;
    // The two lists run in parallel: index 0 is the music and index 1 the click, for sources and
    // clips alike. The click source is given no clip of its own here.
    menu.SoundMusicAudioSource = {musicSource, clickSource};
    menu.SoundMusicAudioClip = {music, sounds.click};

    StoreData store = loadStoreFile();
    // A failed load is logged and building goes on, with whatever the loader returned copied into
    // the menu. The links below are treated the same way.
    if (!store.error.empty()) engine::log::error("{} (the store sells nothing but the first weapon)", store.error);
    menu.WeaponPrices = store.prices;
    menu.WeaponInfoValues = store.statistics;
    LinksData links = loadLinksFile();
    if (!links.error.empty()) engine::log::error("{} (the link buttons open nothing)", links.error);
    menu.appStoreLink = links.appStorePage;
    menu.developerLink = links.developerPage;

    engine::SceneObject& canvas = ui::canvas(world, "Canvas", 0);
    buildMainPanel(world, canvas, menu);
    buildVaultPanel(world, canvas, menu);
    buildLevelManagerPanel(world, canvas, menu);
    buildStorePanel(world, canvas, menu, store);

    // Fields not listed here keep the defaults of the settings operations.
    SettingsPanel settings = buildSettingsPanel(world, canvas, menu, {"BackFunc", "SettingPanelBack"});
    menu.SettingPanel = settings.panel;
    menu.MusicSlider = settings.music;
    menu.SoundSlider = settings.sound;
    menu.SensitivitySlider = settings.sensitivity;
    menu.AutomaticFiringToggle = settings.automaticFiring;

    buildMenuDialogs(world, canvas, menu);
    buildLoadingPanel(world, canvas, menu);

    // The lakeside is the menu's one scene: its camera hears the menu, and the store's
    // weapons turn in front of it. The logo belongs to the main panel only.
    MenuBackdrop backdrop = buildMenuBackdrop(world);
    backdrop.camera->addComponent<engine::AudioListener>();
    // Needs both the displays made by buildStorePanel and the backdrop's camera, so it cannot move
    // above either.
    frameStoreDisplays(menu, *backdrop.camera);
    // The backdrop may come without a logo, and then nothing has to be hidden. The panel list is
    // filled from the menu's fields, so it must stay below the code that sets them.
    if (backdrop.logo) {
        auto& hide = canvas.addComponent<kit::HideUnderPanels>();
        hide.target = *backdrop.logo;
        hide.panels = {menu.VaultPanel, menu.LevelManagerPanel, menu.StorePanel, menu.SettingPanel, menu.LoadingPanel};
    }
}

}  // namespace content
