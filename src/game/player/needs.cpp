// FPSPlayer's hunger and thirst: levels that rise by one at a fixed interval,
// readouts that warn as they rise, and health lost at the maximum.

#include "engine/core/world.h"
#include "engine/math/rounding.h"
#include "engine/ui/label.h"
#include "game/player/fps_player.h"
#include "kit/effects/pain_flash.h"
#include "kit/hud/hunger_text.h"
#include "kit/hud/label_text.h"
#include "kit/hud/thirst_text.h"

#include <algorithm>

namespace game {

namespace {
// Both limits are exclusive: a level of exactly 65 keeps the normal colour and exactly 85 is still
// yellow.
constexpr float kYellowAbove = 65.0f;
constexpr float kRedAbove = 85.0f;
constexpr float kNeedFlashSeconds = 0.75f;

// The readout warns in the health readout's yellow and red (a high level is bad).
engine::Color needColor(float level, engine::Color normal) {
    // Red is tested first because a level above 85 is above 65 as well.
    if (level > kRedAbove) return engine::Color::red();
    if (level > kYellowAbove) return engine::Color::yellow();
    return normal;
}

// Text is the kind of readout, and shown points to the member of it that holds the number, so
// hunger and thirst share this code. The number is rounded but the colour is chosen from the raw
// level: 65.4 shows as 65 and is already yellow.
template <typename Text>
void showNeed(float level, const engine::Ref<Text>& first, const std::vector<engine::Ref<Text>>& all,
              const engine::Ref<engine::Label>& label, float Text::*shown) {
    auto rounded = static_cast<float>(engine::roundHalfEven(level));
    Text* text = first.get();
    if (text) text->*shown = rounded;
    // Entry 1 is a second text showing the same number; with fewer than two texts there is nothing
    // more to write.
    if (all.size() > 1)
        if (auto* second = all[1].get()) second->*shown = rounded;
    kit::setColor(label.get(), needColor(level, text ? text->textColor : engine::Color::white()));
}

// Acts only on a real change, since the ticks call this every time they run.
void setActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (auto* o = object.get(); o && o->activeSelf() != active) o->setActive(active);
}
}  // namespace

// Adds a positive or negative amount and clamps: with a maximum of 100, 98 + 5 gives 100, and 3 -
// 10 gives 0. The interval restarts on each change, so eating also delays the next rise.
void FPSPlayer::UpdateHunger(float hungerAmt) {
    if (hitPoints < 1.0f) return;
    hungerPoints = std::max(0.0f, std::min(maxHungerPoints, hungerPoints + hungerAmt));
    showNeed(hungerPoints, HungerText, HungerText2, HungerGUIText, &kit::HungerText::hungerGui);
    lastHungerTime = now();
}

void FPSPlayer::UpdateThirst(float thirstAmt) {
    if (hitPoints < 1.0f) return;
    thirstPoints = std::max(0.0f, std::min(maxThirstPoints, thirstPoints + thirstAmt));
    showNeed(thirstPoints, ThirstText, ThirstText2, ThirstGUIText, &kit::ThirstText::thirstGui);
    lastThirstTime = now();
}

// Readouts are made before the ticks so that a newly made one is already there when its level is
// updated.
void FPSPlayer::needsStep() {
    // A need switched on after start (the kit pause menu) gets its readout now.
    if ((usePlayerHunger && !hungerGuiObjInstance) || (usePlayerThirst && !thirstGuiObjInstance)) makeNeedReadouts();
    hungerTick();
    thirstTick();
}

void FPSPlayer::hungerTick() {
    if (!usePlayerHunger) {
        setActive(hungerGuiObjInstance, false);
        return;
    }
    setActive(hungerGuiObjInstance, true);
    float t = now();
    // Checked before starvation, so the rise that reaches the maximum can cost health in the same
    // step.
    if (t > lastHungerTime + hungerInterval) UpdateHunger(1.0f);
    // Only a living player starves: a dead one never dies again.
    if (hungerPoints == maxHungerPoints && t > lastStarveTime + starveInterval && hitPoints >= 1.0f) {
        // The amount has to be negative to cost health. Passing true keeps HealPlayer from going
        // through ApplyDamage, so the flash, the death check and the damage time are handled here.
        HealPlayer(starveDmgAmt, true);
        showNeedFlash();
        if (hitPoints < 1.0f) object().send("Die");
        // Holds regeneration back for healthRegenDelay after each loss.
        timeLastDamaged = t;
        lastStarveTime = t;
    }
}

void FPSPlayer::thirstTick() {
    if (!usePlayerThirst) {
        setActive(thirstGuiObjInstance, false);
        return;
    }
    setActive(thirstGuiObjInstance, true);
    float t = now();
    if (t > lastThirstTime + thirstInterval) UpdateThirst(1.0f);
    // Comparing floats for equality works because the clamp in UpdateThirst stores the maximum
    // itself. If hunger has just killed the player in this step, the health test skips this.
    if (thirstPoints == maxThirstPoints && t > lastThirstDmgTime + thirstDmgInterval && hitPoints >= 1.0f) {
        HealPlayer(thirstDmgAmt, true);
        showNeedFlash();
        if (hitPoints < 1.0f) Die();
        timeLastDamaged = t;
        lastThirstDmgTime = t;
    }
}

// Uses PainColor as it is, unlike showPainFlash, which sets the alpha from the damage.
void FPSPlayer::showNeedFlash() {
    auto* original = painFadeObj.get();
    if (!original) return;
    engine::SceneObject& copy = world().instantiate(*original);
    copy.setActive(true);
    if (auto* flash = copy.getComponent<kit::PainFlash>()) flash->flash(PainColor, painTexture, kNeedFlashSeconds);
}

}  // namespace game
