#pragma once
// Staged moments of the weapons for the pictures in docs/ (deerhunt
// --stage): "weapon0" to "weapon6", each catalogue weapon in hand looking at
// the herd, and "flash", the carbine's muzzle flash as a shot leaves. Each
// ends the run when its moment has come, so the window's last frame is the
// picture.

#include <string_view>

namespace engine {
class World;
}

namespace content {

bool isWeaponStage(std::string_view name);
void addWeaponStage(engine::World& world, std::string_view name);

}  // namespace content
