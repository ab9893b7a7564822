#pragma once
// The weapons' clips, made in code: on the weapon object the sprint poses
// ("RifleSprinting", "PistolSprinting", moving its "SprintPose" child); on
// the weapon's model holder ("weaponMesh") the weapon clips "Ready", "Fire",
// "Neutral", "Reload", "Pull" and "Melee" (moving its "Gun" child); on the
// main camera the camera clips the weapon rules name.

namespace engine {
class Animation;
}

namespace content {

void addSprintClips(engine::Animation& weaponObject, bool pistol);
void addWeaponClips(engine::Animation& weaponMesh, bool grenade, bool bulletByBullet);
void addCameraClips(engine::Animation& camera);

}  // namespace content
