/*
 * Equips the player's weapons after they exist: ejected shells, a pooled grenade, reload sounds, a
 * flashlight, sun shading and a grenade button. Shell and grenade templates are registered with an
 * object pool first, because the weapons refer to them by entry number. The flashlight and sun
 * marker are also made before the loop over the weapon slots, which hands the same lights to each
 * gun it fits. Where the camera or the sun is absent, that feature is left off and the rest is
 * still fitted.
 */
#include "content/weapons/mechanics_fitting.h"

#include "content/props/grenade_template.h"
#include "content/ui/widgets.h"
#include "content/weapons/mechanics_sounds.h"
#include "content/weapons/shell_meshes.h"
#include "content/weapons/weapon_models.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/light.h"
#include "engine/ui/label.h"
#include "game/weapons/grenade_button.h"
#include "game/weapons/player_weapons.h"
#include "game/weapons/weapon_behavior.h"
#include "kit/pool/object_pool.h"

#include <array>

namespace content {

namespace {
// Catalogue slots: "M1911", "Shotgun", "MP5", "AK47", "M4", "Sniper", "Frag Grenade".
constexpr std::array<ShellKind, 6> kSlotShells = {ShellKind::Pistol, ShellKind::Shotgun, ShellKind::Pistol,
                                                  ShellKind::Rifle,  ShellKind::Rifle,   ShellKind::Rifle};
// Indexed by shell kind, in the same order as the templates are registered; a new kind needs a
// size here and a longer loop there.
constexpr int kShellPoolSizes[] = {16, 8, 24};
constexpr int kGrenadePoolSize = 4;
// Far enough that the line to it leaves every hill and tree of a mission.
constexpr float kSunDistance = 3000.0f;

// The weapon holder's own pool, else the level's shared one.
kit::ObjectPool& poolOf(engine::World& world, game::PlayerWeapons& weapons) {
    // The order matters: a pool on the weapon holder wins over one found elsewhere in the world,
    // and a new one is made only when both searches fail.
    if (auto* pool = weapons.object().getComponent<kit::ObjectPool>()) return *pool;
    if (auto* pool = world.findComponent<kit::ObjectPool>(true)) return *pool;
    return world.createObject("ObjectPool").addComponent<kit::ObjectPool>();
}

engine::SceneObject& ejectionPort(engine::World& world, game::WeaponBehavior& w, int slot) {
    engine::SceneObject& weapon = w.object();
    // A port already under the weapon is used where it stands, so a hand-placed one is not moved.
    if (engine::Transform* found = weapon.transform().find("ShellEjectPosition")) return found->object();
    // On the model, so the port sits on the receiver whatever the model's size.
    engine::SceneObject* model = w.weaponMesh ? w.weaponMesh->findChild("Gun") : nullptr;
    engine::SceneObject& port = world.createObject("ShellEjectPosition", model ? model : &weapon);
    // The port is derived from the muzzle: with the muzzle at z 0.6 it lands at z 0.18, shifted
    // 0.03 in x and 0.01 in y.
    const glm::vec3 muzzle = weaponMuzzlePoint(slot);
    // Right of the breech, a third of the way back from the muzzle.
    port.transform().setLocalPosition({muzzle.x + 0.03f, muzzle.y + 0.01f, muzzle.z * 0.3f});
    return port;
}

// One flashlight on the camera for every weapon: a spot that looks where the view looks.
struct Flashlight {
    engine::Light* spot = nullptr;
    engine::Light* glow = nullptr;
    engine::SceneObject* base = nullptr;
};

// Without a tagged camera the pointers stay null, and the caller tests the spot before giving any
// weapon a light. Both lights are children of the camera, so they follow the view with no code of
// their own.
Flashlight buildFlashlight(engine::World& world) {
    Flashlight f;
    engine::SceneObject* camera = world.findAnyWithTag("MainCamera");
    if (!camera) return f;
    f.base = camera;
    engine::SceneObject& light = world.createObject("Flashlight", camera);
    light.transform().setLocalPosition({0.12f, -0.08f, 0.1f});
    f.spot = &light.addComponent<engine::Light>();
    f.spot->type = engine::LightType::Spot;
    f.spot->color = {1.0f, 0.96f, 0.86f, 1.0f};
    f.spot->intensity = 2.2f;
    f.spot->range = 40.0f;
    f.spot->spotAngle = 38.0f;
    // Both lights start switched off; the weapons receive pointers to them and the flag that
    // allows their use.
    f.spot->setEnabled(false);
    engine::SceneObject& glow = world.createObject("FlashlightGlow", camera);
    glow.transform().setLocalPosition({0.0f, 0.0f, 0.6f});
    f.glow = &glow.addComponent<engine::Light>();
    f.glow->type = engine::LightType::Point;
    f.glow->color = f.spot->color;
    f.glow->intensity = 0.35f;
    f.glow->range = 4.0f;
    f.glow->setEnabled(false);
    return f;
}

// Places a point far up the sunlight, against the sun's forward direction, so a line from a weapon
// to it can stand for the way to the sun. The position is taken once, so a sun that turns later
// leaves the marker behind.
engine::SceneObject* buildSunMarker(engine::World& world) {
    engine::SceneObject* sun = world.findAny("Sun");
    if (!sun) return nullptr;
    engine::SceneObject& marker = world.createObject("SunLightObj");
    marker.transform().setPosition(-sun->transform().forward() * kSunDistance);
    return &marker;
}

void buildGrenadeButton(engine::World& world, engine::SceneObject& playPanel, game::PlayerWeapons& weapons) {
    const glm::vec2 bottomLeft{0.0f, 0.0f};
    // Button and counter sit edge to edge: the button is centred at 110 and 120 wide, spanning 50
    // to 170, and the counter is centred at 200 and 60 wide, spanning 170 to 230. Moving or
    // widening one means moving the other.
    ui::button(world, playPanel, "GrenadeButton", "NADE", {bottomLeft, {110.0f, 330.0f}, {120.0f, 70.0f}}, weapons,
               "GrenadeFireDownFunc");
    weapons.GrenadeCounterText =
        ui::label(world, playPanel, "GrenadeCounterText", "0", {bottomLeft, {200.0f, 330.0f}, {60.0f, 50.0f}}, 34.0f);
    auto& key = weapons.object().addComponent<game::GrenadeKey>();
    key.weapons = weapons;
    key.playPanel = playPanel;
}
}  // namespace

// Meant to run once per built scene, after the weapons, camera and sun are in place: a second call
// would add another set of pool entries, lights and buttons. With no player weapons it does
// nothing.
void fitWeaponMechanics(engine::World& world, engine::SceneObject& playPanel, const MechanicsSounds& sounds) {
    auto* weapons = world.findComponent<game::PlayerWeapons>(true);
    if (!weapons) return;
    kit::ObjectPool& pool = poolOf(world, *weapons);
    engine::SceneObject& templates = world.createObject("MechanicsTemplates", &pool.object());
    // Maps a shell kind to its pool entry, so the weapons need not assume that entries start at 0
    // in a pool that may already hold some.
    std::array<int, 3> shellEntries{};
    for (int k = 0; k < 3; ++k)
        shellEntries[static_cast<std::size_t>(k)] = pool.addEntry(
            buildShellTemplate(world, templates, static_cast<ShellKind>(k), sounds.shellDrop), kShellPoolSizes[k]);
    // After the shells, so its entry is never 0, which means "casts rays".
    const int grenadeEntry = pool.addEntry(buildGrenadeTemplate(world, templates, sounds.explosion), kGrenadePoolSize);

    const Flashlight flashlight = buildFlashlight(world);
    weapons->sunLightObj = buildSunMarker(world);

    for (std::size_t slot = 0; slot < weapons->weaponOrder.size(); ++slot) {
        game::WeaponBehavior* w = weapons->weaponBehaviorAt(static_cast<int>(slot));
        // An empty slot is skipped, and the later slots keep their numbers.
        if (!w) continue;
        if (static_cast<int>(slot) == weapons->grenadeWeapon) {
            w->projectilePoolIndex = grenadeEntry;
            w->pullSnd = sounds.pinPull;
            // Quick enough that the grenade button's 0.8 s of held fire draws it and lets it go.
            w->pullTime = 0.2f;
            w->releaseTime = 0.3f;
            w->readyTime = 0.3f;
            // The grenade leaves here, so it gets no shell, ejection port, flashlight or sun
            // shading.
            continue;
        }
        // Slots past the shell table are left as they were, which also means no flashlight or
        // shading for them.
        if (slot >= kSlotShells.size()) continue;
        const ShellKind kind = kSlotShells[slot];
        w->spawnShell = true;
        // Slots of one kind share a pool entry: slots 0 and 2 both eject pistol shells and draw on
        // the same 16.
        w->shellRBPoolIndex = shellEntries[static_cast<std::size_t>(kind)];
        w->shellEjectPosition = ejectionPort(world, *w, static_cast<int>(slot));
        // The shotgun has one sound for inserting a shell and another for the last one; the other
        // guns get a single magazine sound.
        if (kind == ShellKind::Shotgun) {
            w->reloadSnd = sounds.shellInsert;
            w->reloadLastSnd = sounds.shellInsertPump;
        } else {
            w->reloadSnd = sounds.magazineReload;
        }
        if (flashlight.spot) {
            w->useLight = true;
            w->spot = flashlight.spot;
            w->point = flashlight.glow;
            w->lightBaseObj = flashlight.base;
        }
        // Shading needs the marker to aim at, so it is on only when a sun was found.
        w->shadeWeapon = weapons->sunLightObj.get() != nullptr;
    }
    buildGrenadeButton(world, playPanel, *weapons);
}

}  // namespace content
