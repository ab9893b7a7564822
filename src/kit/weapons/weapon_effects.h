#pragma once
// WeaponEffects: the impact effects on the weapon holder. A hit asks for a
// surface effect (a puff of dirt or grass, wood chips, blood on flesh, a
// water splash, each with its sound at "MusicValue") and a bullet mark (a
// decal on the surface, capped in number, fading). Effects and marks come
// from the object pool, so a shot allocates nothing.

#include "engine/audio/audio_clip.h"
#include "engine/core/describe.h"
#include "engine/physics/raycast_hit.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class AudioSource;
class Collider;
}  // namespace engine

namespace kit {

class ObjectPool;

enum class Surface { Dirt, Grass, Wood, Flesh, Water, Stone };

class WeaponEffects : public engine::Component {
    DH_COMPONENT(WeaponEffects)
public:
    engine::Ref<ObjectPool> pool;  // serves every effect and mark
    // Pool entries of the effects, by Surface, and of the bullet mark.
    std::vector<int> effectPoolIndices;
    int markPoolIndex = -1;
    int maxMarks = 24;           // the oldest mark gives way to a new one beyond this
    float markLifetime = 12.0f;  // seconds before a mark has faded out
    float effectLifetime = 1.2f;
    std::vector<engine::Ref<engine::AudioClip>> impactSounds;  // by Surface
    engine::Ref<engine::AudioClip> meleeImpactSound;
    engine::Ref<engine::AudioSource> effectSource;  // plays the impact sounds
    int effectsShown = 0;                           // counters the tests and benchmarks read
    int marksShown = 0;

    // What kind of surface a collider stands for (its object's tag, then its layer).
    static Surface surfaceOf(const engine::Collider& collider);
    void ImpactEffects(engine::Collider& collider, glm::vec3 point, bool npcHit, bool melee, glm::vec3 normal);
    void BulletMarks(const engine::RaycastHit& hit, bool melee);

    void update() override;

    static void describe(engine::Describe<WeaponEffects>& d);

private:
    struct Live {
        engine::Ref<engine::SceneObject> object;
        float born = 0.0f;
        float lifetime = 0.0f;
        bool mark = false;
    };
    void playAt(const engine::Ref<engine::AudioClip>& clip, glm::vec3 point);
    void keep(engine::SceneObject& object, float lifetime, bool mark);
    std::vector<Live> live_;                               // effects and marks still showing, in spawn order
    std::vector<engine::Ref<engine::SceneObject>> marks_;  // ring of marks, oldest first
    std::size_t oldestMark_ = 0;
};

}  // namespace kit
