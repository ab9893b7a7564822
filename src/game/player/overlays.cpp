// FPSPlayer's screen overlays made at start: health, help, crosshair, hit
// marker, and the hunger and thirst readouts of the needs being tracked.

#include "engine/core/world.h"
#include "engine/math/rounding.h"
#include "engine/ui/label.h"
#include "engine/ui/screen_overlay.h"
#include "game/player/fps_player.h"
#include "kit/hud/health_text.h"
#include "kit/hud/hunger_text.h"
#include "kit/hud/label_text.h"
#include "kit/hud/thirst_text.h"

#include <vector>

namespace game {

namespace {
constexpr glm::vec3 kScreenCentre{0.5f, 0.5f, 0.0f};

// Returns null when no template is set, so callers can skip that overlay. The copy is activated
// explicitly because the template itself may be inactive.
engine::SceneObject* spawnActive(engine::World& w, const engine::Ref<engine::SceneObject>& original, glm::vec3 at,
                                 glm::quat rotation) {
    auto* source = original.get();
    if (!source) return nullptr;
    engine::SceneObject& copy = w.instantiate(*source, at, rotation);
    copy.setActive(true);
    return &copy;
}

// The first text of its kind on the copy, all of them beneath it, and the
// first one's label; entry 1 follows the first.
template <typename Text>
void readTexts(engine::SceneObject& copy, engine::Ref<Text>& first, std::vector<engine::Ref<Text>>& all,
               engine::Ref<engine::Label>& label, float Text::*shown, float value) {
    std::vector<Text*> texts;
    copy.getComponentsInChildren(texts, true);
    all.assign(texts.begin(), texts.end());
    // Without any text the reference is cleared, while label keeps whatever it held before.
    first = texts.empty() ? nullptr : texts.front();
    if (auto* text = first.get()) {
        // The value goes in as given, without rounding or warning colour; showNeed applies both at
        // the next change of the level.
        text->*shown = value;
        label = text->textElement();
    }
    if (all.size() > 1)
        if (auto* second = all[1].get()) second->*shown = value;
}
}  // namespace

// Spawns the overlays first and colours them afterwards, because the colouring reads the
// references filled in while spawning. A template that is not set leaves its instance reference
// untouched, and the later steps check for null.
void FPSPlayer::makeOverlays() {
    engine::World& w = world();
    glm::quat rotation = transform().rotation();
    if (engine::SceneObject* health = spawnActive(w, healthGuiObj, glm::vec3(0.0f), rotation)) {
        healthGuiObjInstance = *health;
        readHealthOverlay();
    }
    // The help overlay is optional twice over: it needs the setting and a template.
    if (showHelpText)
        if (engine::SceneObject* help = spawnActive(w, helpGuiObj, glm::vec3(0.0f), rotation))
            helpGuiObjInstance = *help;

    if (engine::SceneObject* cross = spawnActive(w, CrosshairGuiObj, kScreenCentre, rotation)) {
        CrosshairGuiObjInstance = *cross;
        CrosshairGuiTexture = cross->getComponent<engine::ScreenOverlay>();
        // The crosshair starts with the aiming picture; its colour is left to the block further
        // down.
        if (auto* overlay = CrosshairGuiTexture.get()) overlay->picture = aimingReticle;
    }
    if (engine::SceneObject* marker = spawnActive(w, hitmarkerGuiObj, kScreenCentre, rotation)) {
        hitmarkerGuiObjInstance = *marker;
        hitmarkerGuiTexture = marker->getComponent<engine::ScreenOverlay>();
        if (auto* overlay = hitmarkerGuiTexture.get()) {
            overlay->picture = hitmarkerReticle;
            // The marker object stays active but its overlay starts switched off, so no hit marker
            // shows before a hit.
            overlay->setEnabled(false);
        }
    }

    // Set whether or not the crosshair is enabled, so the pickup reticle stays visible for players
    // who turned the crosshair off.
    pickupReticleColor.a = 0.5f;
    auto* cross = CrosshairGuiTexture.get();
    auto* marker = hitmarkerGuiTexture.get();
    if (crosshairEnabled) {
        // Only the stored reticle colour changes here; the crosshair overlay itself is not written
        // in this branch.
        reticleColor.a = 0.25f;
        if (marker) marker->color = hitmarkerColor;
    } else {
        // A disabled crosshair is hidden by zero alpha, not by removing its object. The marker
        // gets the same transparent colour, so it stays unseen even if its overlay is switched on
        // later.
        reticleColor.a = 0.0f;
        if (cross) cross->color = reticleColor;
        if (marker) marker->color = reticleColor;
    }

    if (auto* readout = PlayerHealth.get())
        if (auto* label = readout->getComponent<engine::Label>()) {
            // Rounds halves to the even number, so 72.5 health is shown as 72.
            kit::setNumber(label, engine::roundHalfEven(hitPoints));
        }
    // The health overlay is made and read even when it is not wanted, then deactivated, so the
    // references into it are still filled in.
    if (!showHealth)
        if (auto* health = healthGuiObjInstance.get()) health->setActive(false);
}

// Can be called repeatedly: the instance checks mean only a missing readout is made. With hunger
// tracked from the start and thirst switched on later, the second call leaves hunger alone and
// adds thirst. While a tracked need has no template its instance stays empty, and needsStep simply
// tries again.
void FPSPlayer::makeNeedReadouts() {
    engine::World& w = world();
    glm::quat rotation = transform().rotation();
    if (usePlayerHunger && !hungerGuiObjInstance)
        if (engine::SceneObject* hunger = spawnActive(w, hungerGuiObj, glm::vec3(0.0f), rotation)) {
            hungerGuiObjInstance = *hunger;
            readTexts(*hunger, HungerText, HungerText2, HungerGUIText, &kit::HungerText::hungerGui, hungerPoints);
        }
    if (usePlayerThirst && !thirstGuiObjInstance)
        if (engine::SceneObject* thirst = spawnActive(w, thirstGuiObj, glm::vec3(0.0f), rotation)) {
            thirstGuiObjInstance = *thirst;
            readTexts(*thirst, ThirstText, ThirstText2, ThirstGUIText, &kit::ThirstText::thirstGui, thirstPoints);
        }
}

}  // namespace game
