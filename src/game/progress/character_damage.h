#pragma once
// CharacterDamage: a creature's damage receiver. Takes hit points; on death
// of a counted deer it tallies the kill, pays coins and, at the kill target,
// schedules the mission's completion; a forbidden deer's death can fail it.

#include "engine/core/describe.h"

#include <glm/vec3.hpp>

namespace game {

class FPSPlayer;

class CharacterDamage : public engine::Component {
    DH_COMPONENT(CharacterDamage)
public:
    float hitPoints = 100.0f;
    float initialHitPoints = 100.0f;
    int CoinsPerHead = 10;
    engine::Ref<engine::SceneObject> TotalEnemiesTextInstance;
    engine::Ref<engine::SceneObject> KilledEnemiesTextInstance;

    // Only `damage` matters to the game; the rest describes the hit for effects.
    void ApplyDamage(float damage, glm::vec3 attackDir, glm::vec3 attackerPos,
                     engine::Ref<engine::SceneObject> attacker, bool isPlayer, bool isExplosion,
                     engine::Ref<engine::Component> hitBody, float bodyForce);
    void MissionCompleteFunc();

    static constexpr float kCompletionDelay = 3.0f;
    static constexpr float kForbiddenKillFailDelay = 2.5f;
    static constexpr float kHitReactionSeconds = 1.5f;

    void onEnable() override;
    void start() override;

    static void describe(engine::Describe<CharacterDamage>& d);

private:
    void countKill(FPSPlayer& player, int mission);
    void removeFirstTagged(const char* tag);
    engine::Ref<FPSPlayer> FPSPlayerInstance;
};

}  // namespace game
