/*
 * Arms the player: starting from the camera, it builds the weapon holder, one weapon per slot and
 * what they share, and links them to the player's components. buildPlayerWeapons prepares the
 * camera, holder, audio sources, pool and effects first, then adds PlayerWeapons, fills the slots,
 * and finally sets the links back to the player. The slot number ties the parts together: it picks
 * the name, hand place, pickup, fire sound and model, and is also the weapon's position in
 * weaponOrder.
 */
#include "content/weapons/weapon_builder.h"

#include "content/sounds.h"
#include "content/ui/widgets.h"
#include "content/weapons/impact_templates.h"
#include "content/weapons/weapon_clips.h"
#include "content/weapons/weapon_models.h"
#include "content/weapons/weapon_sounds.h"
#include "content/weapons/weapons_data.h"
#include "engine/animation/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_mesh.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/screen_overlay.h"
#include "engine/ui/ui_rect.h"
#include "game/player/fps_player.h"
#include "game/player/input_control.h"
#include "game/progress/pref_keys.h"
#include "game/weapons/player_weapons.h"
#include "game/weapons/sniper_scope.h"
#include "game/weapons/weapon_behavior.h"
#include "kit/player/camera_control.h"
#include "kit/player/mouse_look.h"
#include "kit/player/movement_controller.h"
#include "kit/player/sights_controller.h"
#include "kit/pool/object_pool.h"
#include "kit/weapons/ammo_display.h"
#include "kit/weapons/gun_sway.h"
#include "kit/weapons/view_kick_return.h"
#include "kit/weapons/weapon_effects.h"
#include "kit/weapons/weapon_pivot.h"

#include <array>
#include <string>

namespace content {

namespace {
// Slots count from zero. kSlots sizes the tables here and bounds the loops, so a new weapon needs
// an entry in each table, and the two special slots below have to follow any reordering.
constexpr int kSlots = 7;
constexpr int kGrenadeSlot = 6;
constexpr int kSniperSlot = 5;
constexpr float kNearClip = 0.05f;  // the weapon in hand sits a hand's length from the eye
constexpr std::array<const char*, kSlots> kPickupNames = {
    "Pickup_M1911", "Pickup_Shotgun", "Pickup_MP5", "Pickup_AK47", "Pickup_M4", "Pickup_Sniper", "Pickup_Grenade"};
// Where each weapon's grip sits in the view: lower right, long guns further down and in.
constexpr std::array<glm::vec3, kSlots> kHandPlaces = {{
    {0.14f, -0.14f, 0.38f},
    {0.15f, -0.16f, 0.2f},
    {0.14f, -0.15f, 0.26f},
    {0.15f, -0.16f, 0.2f},
    {0.15f, -0.16f, 0.21f},
    {0.17f, -0.2f, 0.2f},
    {0.15f, -0.14f, 0.28f},
}};

// Tries the camera controller's holder first, then a child by name, and creates one last. A newly
// made holder is written back to the controller so that both use the same object.
engine::SceneObject& weaponHolder(engine::World& world, engine::SceneObject& camera) {
    // The camera controller names the holder; a rig without one gets a holder under the camera.
    auto* control = camera.getComponent<kit::CameraControl>();
    engine::SceneObject* holder = control ? control->weaponObj.get() : nullptr;
    if (!holder) holder = camera.findChild("weaponObj");
    if (!holder) {
        holder = &world.createObject("weaponObj", &camera);
        if (control) control->weaponObj = holder;
    }
    // A stand-in weapon of the rig gives way to the real ones.
    std::vector<engine::SceneObject*> standIns;
    for (engine::SceneObject* child : holder->children())
        if (child->getComponent<kit::Weapon>() && !child->getComponent<game::WeaponBehavior>())
            standIns.push_back(child);
    for (engine::SceneObject* standIn : standIns) {
        standIn->setActive(false);
        standIn->setName("");
        world.destroy(*standIn);
    }
    return *holder;
}

// Tops the holder up to three audio sources and keeps those it has: with one present, two are
// added; with three or more, none.
void ensureSources(engine::SceneObject& holder) {
    std::vector<engine::AudioSource*> sources;
    holder.getComponents(sources);
    for (std::size_t i = sources.size(); i < 3; ++i) holder.addComponent<engine::AudioSource>();
}

// Looks before it creates, so a world that already has a pool goes on using it and the entry
// indices all refer to that one.
kit::ObjectPool& sharedPool(engine::World& world) {
    if (auto* pool = world.findComponent<kit::ObjectPool>(true)) return *pool;
    return world.createObject("ObjectPool").addComponent<kit::ObjectPool>();
}

// "12 / 48" above the health readout: the display object carries the shadow
// (the first display) and its child "AmmoText" the text itself (the second).
engine::SceneObject& ammoDisplay(engine::World& world) {
    engine::SceneObject& canvas = ui::canvas(world, "AmmoCanvas", 5);
    // The text is later made a child of its shadow, so the single object returned is enough to
    // move or hide both.
    auto text = [&](engine::SceneObject& parent, const char* name, engine::Color color) -> engine::SceneObject& {
        engine::SceneObject& object = world.createObject(name, &parent);
        auto& label = object.addComponent<engine::Label>();
        label.fontSize = 32.0f;
        label.alignment = engine::TextAlign::MiddleLeft;
        label.color = color;
        object.addComponent<kit::AmmoDisplay>().textColor = color;
        return object;
    };
    engine::SceneObject& shadow = text(canvas, "ammoGuiObj", {0.0f, 0.0f, 0.0f, 0.35f});
    shadow.addComponent<engine::UiRect>().place({0.0f, 0.0f}, {132.0f, 88.0f}, {220.0f, 44.0f});
    engine::SceneObject& main = text(shadow, "AmmoText", {1.0f, 0.92f, 0.7f, 1.0f});
    main.addComponent<engine::UiRect>().stretch(-2.0f, 2.0f, 2.0f, -2.0f);
    return shadow;
}

// Returns null when nothing is tagged PlayMode, and the weapons then get a null HeadshotImg.
// Otherwise one badge, hidden at first, is shared by all the weapons.
engine::SceneObject* headshotBadge(engine::World& world) {
    engine::SceneObject* playMode = world.findAnyWithTag("PlayMode");
    if (!playMode) return nullptr;
    engine::Label& label =
        ui::label(world, *playMode, "HeadshotImg", "HEADSHOT", {{0.5f, 0.5f}, {0.0f, 150.0f}, {420.0f, 80.0f}}, 56.0f);
    label.color = {1.0f, 0.2f, 0.12f, 1.0f};
    engine::SceneObject& badge = label.object();
    badge.transform().setLocalPosition({0.0f, 150.0f, 0.0f});
    badge.setActive(false);
    return &badge;
}

// Fills out by slot. Only the root is switched off, which takes the whole set out of the scene
// without touching the pickups' own active flags.
engine::SceneObject& pickupTemplates(engine::World& world, std::array<engine::SceneObject*, kSlots>& out) {
    engine::SceneObject& root = world.createObject("WeaponPickups");
    for (int i = 0; i < kSlots; ++i) {
        engine::SceneObject& pickup = world.createObject(kPickupNames[static_cast<std::size_t>(i)], &root);
        buildWeaponModel(world, i, pickup);
        out[static_cast<std::size_t>(i)] = &pickup;
    }
    root.setActive(false);
    return root;
}

// Made once and shared by the muzzle flashes. It is a six-sided cone with two crossed bars, each
// 0.12 long and 0.02 wide; colour and bounds are set after all three parts are in, so they cover
// the whole star.
std::shared_ptr<const engine::Mesh> flashStar() {
    static const std::shared_ptr<const engine::Mesh> mesh = [] {
        engine::Mesh star;
        engine::Mesh cone = engine::makeCone(0.035f, 0.16f, 6);
        for (engine::Vertex& v : cone.vertices) {
            v.position = {v.position.x, -v.position.z, v.position.y};  // tip along +Z
            v.normal = {v.normal.x, -v.normal.z, v.normal.y};
        }
        engine::appendMesh(star, cone, {0.0f, 0.0f, 0.0f});
        engine::Mesh petal = engine::makeBox({0.12f, 0.02f, 0.01f});
        engine::appendMesh(star, petal, {0.0f, 0.0f, 0.01f});
        engine::Mesh petal2 = engine::makeBox({0.02f, 0.12f, 0.01f});
        engine::appendMesh(star, petal2, {0.0f, 0.0f, 0.01f});
        star.setColor({255, 214, 120, 255});
        star.recalculateBounds();
        return std::make_shared<const engine::Mesh>(std::move(star));
    }();
    return mesh;
}

void muzzleFlash(engine::World& world, game::WeaponBehavior& w, engine::SceneObject& gun, int slot) {
    engine::SceneObject& flash = world.createObject("muzzleFlash", &gun);
    // This 0.01 and the shotOriginDist set at the end are one distance; change both together, or
    // the point taken as the muzzle drifts off the model's.
    flash.transform().setLocalPosition(weaponMuzzlePoint(slot) + glm::vec3(0.0f, 0.0f, 0.01f));
    auto& star = flash.addComponent<engine::MeshRenderer>();
    star.mesh = flashStar();
    star.shading = engine::Shading::Additive;
    // The tint's alpha here and the light's intensity below both start at zero, so the flash is
    // unlit until something raises them.
    star.tintColor = {1.0f, 0.85f, 0.55f, 0.0f};
    engine::SceneObject& light = world.createObject("muzzleLight", &flash);
    auto& glow = light.addComponent<engine::Light>();
    glow.type = engine::LightType::Point;
    glow.color = {1.0f, 0.75f, 0.4f, 1.0f};
    glow.range = 2.5f;
    glow.intensity = 0.0f;
    w.muzzleFlash = flash;
    w.muzzleLightObj = light;
    w.ignoreMeshShading = star;
    // Behind the flash by this much is the muzzle.
    w.shotOriginDist = 0.01f;
}

// The overlay is an object of its own, outside the weapon, centred on the screen and covering all
// of it. It starts switched off; SniperScope holds it along with the gun model that is hidden
// while scoped.
void sniperScope(engine::World& world, engine::SceneObject& sniper, engine::SceneObject& model) {
    engine::SceneObject& overlayObject = world.createObject("ScopeOverlay");
    overlayObject.transform().setPosition({0.5f, 0.5f, 0.0f});
    auto& overlay = overlayObject.addComponent<engine::ScreenOverlay>();
    overlay.picture = game::SniperScope::scopePicture(640, 360);
    overlay.color = game::SniperScope::scopeInk();
    overlay.screenSize = {1.0f, 1.0f};
    overlay.drawOrder = 5;
    overlayObject.setActive(false);
    auto& scope = sniper.addComponent<game::SniperScope>();
    scope.scopeOverlay = overlay;
    scope.hiddenWhileScoped = model;
}

// Nests weapon, SprintPose, weaponMesh and Gun, each the parent of the next. Sprint poses and
// weapon clips get separate Animation components at different levels, so one can play without
// taking the other's place.
game::WeaponBehavior& buildWeapon(engine::World& world, engine::SceneObject& holder, int slot,
                                  const WeaponSounds& sounds, engine::AudioClip* blockSound,
                                  engine::SceneObject& pickup, engine::SceneObject* badge) {
    const bool grenade = slot == kGrenadeSlot;
    engine::SceneObject& weapon =
        world.createObject(std::string(game::prefs::kWeaponNames[static_cast<std::size_t>(slot)]), &holder);
    weapon.transform().setLocalPosition(kHandPlaces[static_cast<std::size_t>(slot)]);
    weapon.addComponent<engine::Animation>();  // the sprint poses
    engine::SceneObject& sprintPose = world.createObject("SprintPose", &weapon);
    engine::SceneObject& mesh = world.createObject("weaponMesh", &sprintPose);
    mesh.addComponent<engine::Animation>();  // the weapon clips
    engine::SceneObject* gun = buildWeaponModel(world, slot, mesh);
    // buildPlayerWeapons finds the sniper's model by this name, so the two strings must match.
    gun->setName("Gun");

    auto& w = weapon.addComponent<game::WeaponBehavior>();
    w.weaponNumber = slot;
    w.weaponDropObj = pickup;
    w.weaponMesh = mesh;
    w.HeadshotImg = badge;
    w.fireSnd = sounds.fire[static_cast<std::size_t>(slot)];
    w.noammoSnd = sounds.noAmmo;
    w.readySnd = sounds.ready;
    w.meleeSnd = sounds.melee;
    w.blockSound = blockSound;
    // The grenade has no muzzle, so it gets neither flash nor light, and its shot origin needs no
    // offset.
    if (!grenade)
        muzzleFlash(world, w, *gun, slot);
    else
        w.shotOriginDist = 0.0f;
    return w;
}

void wireEffects(engine::World& world, engine::SceneObject& holder, kit::ObjectPool& pool, const WeaponSounds& sounds) {
    auto& effects = holder.addComponent<kit::WeaponEffects>();
    effects.pool = pool;
    engine::SceneObject& speaker = world.createObject("ImpactSounds", &holder);
    effects.effectSource = speaker.addComponent<engine::AudioSource>();
    engine::SceneObject& templates = world.createObject("ImpactTemplates", &pool.object());
    ImpactTemplates made = buildImpactTemplates(world, templates);
    // Cleared first so that entry i is the pool index of made.effects[i]; leftover entries would
    // shift that mapping. The mark's entry takes maxMarks, which ties it to the limit held by the
    // effects component.
    effects.effectPoolIndices.clear();
    for (engine::SceneObject* effect : made.effects) effects.effectPoolIndices.push_back(pool.addEntry(*effect, 6));
    effects.markPoolIndex = pool.addEntry(*made.mark, effects.maxMarks);
    effects.impactSounds.assign(sounds.impact.begin(), sounds.impact.end());
    // Entry 3 doubles as the melee sound, so sounds.impact must hold at least four.
    effects.meleeImpactSound = sounds.impact[3];
}
}  // namespace

// The camera must already sit in its rig, since the player is found through its parents. The
// returned pointer is not null and belongs to the holder.
game::PlayerWeapons* buildPlayerWeapons(engine::World& world, engine::SceneObject& camera) {
    const WeaponSounds sounds = weaponSounds(world);
    engine::AudioClip* blockSound = gameSounds(world).block;
    const WeaponsData data = loadWeaponsFile();
    if (!data.error.empty()) engine::log::error("{} (the weapons keep their defaults)", data.error);

    // The near plane is only ever pulled in: 0.3 becomes 0.05, while 0.02 stays.
    if (auto* view = camera.getComponent<engine::Camera>(); view && view->nearClipPlane > kNearClip)
        view->nearClipPlane = kNearClip;
    if (!camera.getComponent<kit::ViewKickReturn>()) camera.addComponent<kit::ViewKickReturn>();
    if (!camera.findChild("CameraShake")) world.createObject("CameraShake", &camera);
    engine::Animation* cameraClips = camera.getComponent<engine::Animation>();
    if (!cameraClips) cameraClips = &camera.addComponent<engine::Animation>();
    addCameraClips(*cameraClips);

    engine::SceneObject& holder = weaponHolder(world, camera);
    ensureSources(holder);
    kit::ObjectPool& pool = sharedPool(world);
    wireEffects(world, holder, pool, sounds);
    // A pivot on the holder or on an object above it will do; the same upward lookup near the end
    // hands it to FPSPlayer.
    if (!holder.getComponentInParent<kit::WeaponPivot>()) holder.addComponent<kit::WeaponPivot>();

    auto& weapons = holder.addComponent<game::PlayerWeapons>();
    weapons.ammoGuiObj = ammoDisplay(world);
    weapons.maxWeapons = kSlots;
    weapons.grenadeWeapon = kGrenadeSlot;
    // The player object above the camera (the rig may still sit under its root).
    auto* fpsPlayer = camera.getComponentInParent<game::FPSPlayer>();
    // With no FPSPlayer above the camera, the topmost object is used as the player. Components it
    // lacks leave null links, hence the tests before the FPSPlayer and InputControl links are used
    // further down.
    engine::SceneObject& player = fpsPlayer ? fpsPlayer->object() : camera.root();
    weapons.FPSWalkerComponent = player.getComponent<kit::MovementController>();
    weapons.FPSPlayerComponent = player.getComponent<game::FPSPlayer>();
    weapons.InputComponent = player.getComponent<game::InputControl>();

    std::array<engine::SceneObject*, kSlots> pickups{};
    pickupTemplates(world, pickups);
    engine::SceneObject* badge = headshotBadge(world);
    for (int slot = 0; slot < kSlots; ++slot) {
        game::WeaponBehavior& w =
            buildWeapon(world, holder, slot, sounds, blockSound, *pickups[static_cast<std::size_t>(slot)], badge);
        // Values go in before the clips, because PistolSprintAnim and isBulletByBullet are read
        // from w just below to choose them. Problems are logged and the weapon is kept.
        for (const std::string& problem :
             applyWeaponValues(w, game::prefs::kWeaponNames[static_cast<std::size_t>(slot)], data))
            engine::log::error("{}", problem);
        addSprintClips(*w.object().getComponent<engine::Animation>(), w.PistolSprintAnim);
        addWeaponClips(*w.weaponMesh->getComponent<engine::Animation>(), slot == kGrenadeSlot, w.isBulletByBullet());
        if (slot == kSniperSlot) sniperScope(world, w.object(), *w.weaponMesh->findChild("Gun"));
        // Appended in slot order, so that weaponOrder[6] is the grenade that grenadeWeapon names.
        weapons.weaponOrder.emplace_back(w.object());
        // Only the current weapon is out; the selection at start shows it.
        w.object().setActive(false);
    }
    auto& sway = holder.addComponent<kit::GunSway>();
    sway.inventory = weapons;
    sway.walker = weapons.FPSWalkerComponent;
    sway.mouseLook = holder.getComponentInParent<kit::MouseLook>();
    sway.sights = player.getComponent<kit::SightsController>();
    // Has to come after the loop, because weaponAt(0) needs the weapons in place. Without an
    // FPSPlayer these links are skipped and the weapons are still returned.
    if (game::FPSPlayer* fps = weapons.FPSPlayerComponent.get()) {
        fps->weaponObj = holder;
        fps->WeaponEffectsComponent = holder.getComponent<kit::WeaponEffects>();
        fps->PlayerWeaponsComponent = weapons;
        fps->WeaponPivotComponent = holder.getComponentInParent<kit::WeaponPivot>();
        fps->WeaponBehaviorComponent = weapons.weaponAt(0);
    }
    if (game::InputControl* input = weapons.InputComponent.get()) {
        // The probe looks where the view looks: a point at the camera that turns with it.
        engine::SceneObject* start = camera.findChild("AutomaticFiringRaycastStartPoint");
        if (!start) start = &world.createObject("AutomaticFiringRaycastStartPoint", &camera);
        input->AutomaticFiringRaycastStartPoint = start;
    }
    return &weapons;
}

}  // namespace content
