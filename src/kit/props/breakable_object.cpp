/*
 * Takes damage until the hit points run out, then breaks once and for good. The object itself
 * stays active, with only its look and colliders switched off, so its audio source can still play
 * the break sound.
 */
#include "kit/props/breakable_object.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/mesh_renderer.h"

#include <vector>

namespace kit {

void BreakableObject::ApplyDamage(float damage) {
    // Later hits must not replay the sound.
    if (broken) return;
    hitPoints -= damage;
    // With 20 points, a hit of 12 leaves 8 and a second one breaks it; exactly 0 breaks it too.
    if (hitPoints > 0.0f) return;
    broken = true;
    if (auto* r = intactRenderer.get()) r->setEnabled(false);
    std::vector<engine::Collider*> colliders;
    object().getComponents(colliders);
    for (engine::Collider* c : colliders) c->setEnabled(false);
    if (auto* source = object().getComponent<engine::AudioSource>(); source && breakSound) {
        source->volume = world().prefs().getFloat("MusicValue", 1.0f);
        source->playOneShot(breakSound, 1.0f);
    }
}

void BreakableObject::describe(engine::Describe<BreakableObject>& d) {
    d.field("hitPoints", &BreakableObject::hitPoints);
    d.field("breakSound", &BreakableObject::breakSound);
    d.field("intactRenderer", &BreakableObject::intactRenderer);
    d.field("broken", &BreakableObject::broken);
    // This entry is what lets the blast code find the object as a damage receiver, in the form
    // with one parameter.
    d.method("ApplyDamage", &BreakableObject::ApplyDamage);
}

}  // namespace kit
