/*
 * Builds keyframed clips in code and adds them to the Animation components it is given. Each clip
 * comes from pose(), which moves and turns a single child named by its path, so a clip needs an
 * animated object with a child of that name. The three public functions move different children,
 * "SprintPose", "Gun" and "CameraShake", and share no state, so their order does not matter.
 */
#include "content/weapons/weapon_clips.h"

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/core/transform.h"

namespace content {

namespace {
using engine::AnimationClip;
using engine::WrapMode;

glm::quat turn(float x, float y, float z) {
    return engine::eulerToQuat({x, y, z});
}

// glm takes w first, so this is the identity: no turn at all.
const glm::quat kRest{1.0f, 0.0f, 0.0f, 0.0f};

// Writes a position key and a rotation key at each given time. In every call here the times rise
// from 0 and the last equals `length`; keep the two in step when changing a duration.
std::shared_ptr<AnimationClip> pose(const char* name, const char* path, float length, WrapMode wrap,
                                    std::initializer_list<std::pair<float, std::pair<glm::vec3, glm::quat>>> keys) {
    auto clip = AnimationClip::create(name, length, wrap);
    for (const auto& [t, key] : keys) {
        clip->addPositionKey(path, t, key.first);
        clip->addRotationKey(path, t, key.second);
    }
    return clip;
}
}  // namespace

void addSprintClips(engine::Animation& weaponObject, bool pistol) {
    // Held low and turned inward while running; played forward to lower, backward to raise.
    const glm::vec3 low = pistol ? glm::vec3(-0.02f, -0.08f, -0.04f) : glm::vec3(-0.06f, -0.06f, -0.02f);
    const glm::quat turned = pistol ? turn(35.0f, -10.0f, 0.0f) : turn(18.0f, -40.0f, 20.0f);
    weaponObject.addClip(pose("RifleSprinting", "SprintPose", 1.0f, WrapMode::ClampForever,
                              {{0.0f, {glm::vec3(0.0f), kRest}}, {1.0f, {low, turned}}}));
    // A pistol gets the same motion under both names, while a long gun has only "RifleSprinting".
    if (pistol)
        weaponObject.addClip(pose("PistolSprinting", "SprintPose", 1.0f, WrapMode::ClampForever,
                                  {{0.0f, {glm::vec3(0.0f), kRest}}, {1.0f, {low, turned}}}));
}

void addWeaponClips(engine::Animation& weaponMesh, bool grenade, bool bulletByBullet) {
    const glm::vec3 rest{0.0f};
    // Up from below the view.
    weaponMesh.addClip(pose("Ready", "Gun", 0.4f, WrapMode::Once,
                            {{0.0f, {{0.0f, -0.15f, -0.05f}, turn(45.0f, 0.0f, 0.0f)}}, {0.4f, {rest, kRest}}}));
    // A sharp kick back and up, then home.
    weaponMesh.addClip(pose(
        "Fire", "Gun", grenade ? 0.3f : 0.14f, WrapMode::Once,
        grenade
            ? std::initializer_list<std::pair<
                  float, std::pair<glm::vec3, glm::quat>>>{{0.0f, {{0.0f, 0.02f, -0.1f}, turn(-30.0f, 0.0f, 0.0f)}},
                                                           {0.12f, {{0.0f, 0.05f, 0.2f}, turn(20.0f, 0.0f, 0.0f)}},
                                                           {0.3f, {{0.0f, -0.1f, 0.0f}, turn(40.0f, 0.0f, 0.0f)}}}
            : std::initializer_list<std::pair<float, std::pair<glm::vec3, glm::quat>>>{
                  {0.0f, {rest, kRest}},
                  {0.03f, {{0.0f, 0.006f, -0.035f}, turn(-5.0f, 0.0f, 0.0f)}},
                  {0.14f, {rest, kRest}}}));
    // Both keys are the rest pose, so playing this puts "Gun" back after a clip that ends
    // elsewhere, such as "Pull".
    weaponMesh.addClip(pose("Neutral", "Gun", 0.2f, WrapMode::Once, {{0.0f, {rest, kRest}}, {0.2f, {rest, kRest}}}));
    // Tipped to the side and dipped while the hands work, then back.
    const float reloadLength = bulletByBullet ? 0.5f : 1.4f;
    // The middle keys sit at a quarter and three quarters of the clip: 0.35 and 1.05 seconds of
    // 1.4, or 0.125 and 0.375 of 0.5. Their offsets are equal, so between them only the turn
    // changes a little.
    weaponMesh.addClip(pose("Reload", "Gun", reloadLength, WrapMode::Once,
                            {{0.0f, {rest, kRest}},
                             {reloadLength * 0.25f, {{0.02f, -0.05f, 0.0f}, turn(15.0f, 10.0f, -30.0f)}},
                             {reloadLength * 0.75f, {{0.02f, -0.05f, 0.0f}, turn(12.0f, 10.0f, -28.0f)}},
                             {reloadLength, {rest, kRest}}}));
    weaponMesh.addClip(pose(
        "Melee", "Gun", 0.3f, WrapMode::Once,
        {{0.0f, {rest, kRest}}, {0.1f, {{-0.04f, 0.02f, 0.12f}, turn(-10.0f, 25.0f, 0.0f)}}, {0.3f, {rest, kRest}}}));
    // Ends away from rest, unlike the other clips that start there. The grenade's "Fire" begins
    // close to this end, at z -0.1 after -0.12, so change the two together.
    if (grenade)
        weaponMesh.addClip(pose("Pull", "Gun", 0.4f, WrapMode::ClampForever,
                                {{0.0f, {rest, kRest}}, {0.4f, {{0.05f, 0.06f, -0.12f}, turn(-25.0f, 0.0f, 10.0f)}}}));
}

// All the names share one motion, which is back at rest after 0.4 seconds. "Reload" here is
// separate from the weapon's clip of that name, as it goes on another Animation.
void addCameraClips(engine::Animation& camera) {
    // Light shakes of a holder under the camera: they show on what hangs from it, never turn the aim.
    for (const char* name : {"CameraReloadMP5", "CameraReloadAK47", "CameraReloadPistol", "CameraReloadSingle",
                             "CameraSwitch", "CameraMeleeSwingLeft", "CameraMeleeSwingRight", "Reload"})
        camera.addClip(pose(name, "CameraShake", 0.4f, WrapMode::Once,
                            {{0.0f, {glm::vec3(0.0f), kRest}},
                             {0.2f, {glm::vec3(0.0f, -0.004f, 0.0f), turn(1.0f, 0.0f, 0.5f)}},
                             {0.4f, {glm::vec3(0.0f), kRest}}}));
}

}  // namespace content
