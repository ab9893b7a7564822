/*
 * Turns a hit into a pooled effect, a sound and a bullet mark, and recycles the pooled objects
 * when their time is up. surfaceOf() sorts the collider, and the enum value then indexes
 * effectPoolIndices and impactSounds, so both lists must follow the order of Surface.
 * ImpactEffects() and BulletMarks() hand what they spawn to keep(), whose list update() walks to
 * fade marks and end lifetimes. Marks also sit in a ring that holds them to maxMarks.
 */
#include "kit/weapons/weapon_effects.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/terrain_collider.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/mesh_renderer.h"
#include "kit/pool/object_pool.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace kit {

namespace {
constexpr int kTerrainLayer = 8;
constexpr std::size_t kLiveReserve = 128;
constexpr float kMarkLift = 0.01f;  // off the surface, so the mark does not flicker in it

// A rotation whose forward axis is `normal`.
glm::quat facing(glm::vec3 normal) {
    // A look rotation breaks down when forward and up are parallel, so normals within about 18
    // degrees of vertical use the x axis as up.
    glm::vec3 up = std::abs(normal.y) > 0.95f ? glm::vec3(1.0f, 0.0f, 0.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    return glm::quatLookAtLH(normal, up);
}
}  // namespace

Surface WeaponEffects::surfaceOf(const engine::Collider& collider) {
    engine::SceneObject& object = collider.object();
    engine::SceneObject& root = object.root();
    // Flesh is tested first and on the root too, so a limb without a tag still counts through its
    // character. The tags below are read from the hit object alone.
    if (object.compareTag("Flesh") || object.compareTag("Not Flesh") || root.compareTag("Flesh") ||
        root.compareTag("Not Flesh"))
        return Surface::Flesh;
    if (object.compareTag("Water")) return Surface::Water;
    if (object.compareTag("Wood") || object.compareTag("Tree")) return Surface::Wood;
    if (object.compareTag("Stone") || object.compareTag("Metal")) return Surface::Stone;
    if (object.compareTag("Grass")) return Surface::Grass;
    // Reached only when no tag matched: terrain, by type or by layer, counts as grass and the rest
    // as dirt.
    if (dynamic_cast<const engine::TerrainCollider*>(&collider) || object.layer() == kTerrainLayer)
        return Surface::Grass;
    return Surface::Dirt;
}

void WeaponEffects::ImpactEffects(engine::Collider& collider, glm::vec3 point, bool npcHit, bool melee,
                                  glm::vec3 normal) {
    (void)npcHit;
    Surface surface = surfaceOf(collider);
    auto kind = static_cast<std::size_t>(surface);
    // Counts hits handled, whether or not the pool yields an effect.
    ++effectsShown;
    ObjectPool* effectsPool = pool.get();
    // A list shorter than the enum leaves the later surfaces without an effect; Stone is 5 and
    // needs six entries.
    if (effectsPool && kind < effectPoolIndices.size()) {
        // A zero normal has no direction to face, so straight up stands in for it.
        glm::vec3 n = glm::dot(normal, normal) > 0.0f ? normal : glm::vec3(0.0f, 1.0f, 0.0f);
        if (engine::SceneObject* effect = effectsPool->spawn(effectPoolIndices[kind], point, facing(n))) {
            keep(*effect, effectLifetime, false);
        }
    }
    // The melee sound replaces the surface's own, while the effect above still follows the
    // surface.
    if (melee && meleeImpactSound)
        playAt(meleeImpactSound, point);
    else if (kind < impactSounds.size())
        playAt(impactSounds[kind], point);
}

void WeaponEffects::BulletMarks(const engine::RaycastHit& hit, bool melee) {
    ObjectPool* marksPool = pool.get();
    if (melee || !marksPool || markPoolIndex < 0 || !hit.collider) return;
    Surface surface = surfaceOf(*hit.collider);
    if (surface == Surface::Water || surface == Surface::Flesh) return;
    // Past the cap the oldest mark gives way.
    if (static_cast<int>(marks_.size()) >= maxMarks && !marks_.empty()) {
        // Handed back before the spawn below, so the pool has this copy again when the new mark is
        // asked for.
        if (engine::SceneObject* oldest = marks_[oldestMark_].get()) ObjectPool::recycle(*oldest);
    }
    glm::vec3 n = glm::dot(hit.normal, hit.normal) > 0.0f ? hit.normal : glm::vec3(0.0f, 1.0f, 0.0f);
    // The mark looks into the surface, hence the negated normal, and sits slightly out along it.
    engine::SceneObject* mark = marksPool->spawn(markPoolIndex, hit.point + n * kMarkLift, facing(-n));
    if (!mark) return;
    if (static_cast<int>(marks_.size()) < maxMarks) {
        marks_.emplace_back(*mark);
    } else {
        // Once the ring is full the new mark takes the oldest slot and the next slot becomes the
        // oldest. With 24 marks, slot 0 goes first, then 1, and after 23 it starts over at 0.
        marks_[oldestMark_] = *mark;
        oldestMark_ = (oldestMark_ + 1) % marks_.size();
    }
    keep(*mark, markLifetime, true);
    ++marksShown;
}

void WeaponEffects::keep(engine::SceneObject& object, float lifetime, bool mark) {
    float now = static_cast<float>(time().time);
    // A copy lent again replaces its old entry, so the list never outgrows the pool.
    for (Live& live : live_) {
        if (live.object.get() == &object) {
            live = Live{object, now, lifetime, mark};
            return;
        }
    }
    // Reserved once on first use, so the list grows to 128 entries without allocating again.
    if (live_.capacity() == 0) live_.reserve(kLiveReserve);
    live_.push_back(Live{object, now, lifetime, mark});
}

void WeaponEffects::update() {
    float now = static_cast<float>(time().time);
    for (Live& live : live_) {
        engine::SceneObject* object = live.object.get();
        // Objects that are gone or switched off are passed over; their entries stay, and keep()
        // takes one over when the same object is lent again.
        if (!object || !object->activeSelf()) continue;
        float age = now - live.born;
        if (age >= live.lifetime) {
            ObjectPool::recycle(*object);
            continue;
        }
        if (!live.mark) continue;
        // Marks fade over their last third.
        float fade = std::clamp((live.lifetime - age) / (live.lifetime / 3.0f), 0.0f, 1.0f);
        // With a lifetime of 12 s the alpha stays 1 until 8 s and is 0.5 at 10 s. Since it is
        // written every update, a reused mark returns to full strength.
        if (auto* renderer = object->getComponent<engine::MeshRenderer>()) renderer->color.a = fade;
    }
}

void WeaponEffects::playAt(const engine::Ref<engine::AudioClip>& clip, glm::vec3 point) {
    if (!clip) return;
    engine::AudioSource* source = effectSource.get();
    if (!source) return;
    (void)point;
    // Effect sounds follow the music volume setting.
    source->volume = world().prefs().getFloat("MusicValue", 1.0f);
    source->playOneShot(clip, 1.0f);
}

// Settings and the two counters are registered; the running lists live_ and marks_ are not.
void WeaponEffects::describe(engine::Describe<WeaponEffects>& d) {
    d.field("pool", &WeaponEffects::pool);
    d.field("effectPoolIndices", &WeaponEffects::effectPoolIndices);
    d.field("markPoolIndex", &WeaponEffects::markPoolIndex);
    d.field("maxMarks", &WeaponEffects::maxMarks);
    d.field("markLifetime", &WeaponEffects::markLifetime);
    d.field("effectLifetime", &WeaponEffects::effectLifetime);
    d.field("impactSounds", &WeaponEffects::impactSounds);
    d.field("meleeImpactSound", &WeaponEffects::meleeImpactSound);
    d.field("effectSource", &WeaponEffects::effectSource);
    d.field("effectsShown", &WeaponEffects::effectsShown);
    d.field("marksShown", &WeaponEffects::marksShown);
}

}  // namespace kit
