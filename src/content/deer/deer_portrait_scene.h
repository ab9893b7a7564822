#pragma once
// A deer posing for its picture: one stag on a meadow, seen from the side by
// a camera that keeps pace with it, holding one pose. Its behaviour is off;
// the scene sets "Response" and, for the gaits, walks or runs it at the
// speed the game moves it at.

#include "content/deer/deer_gait.h"

namespace engine {
class World;
}

namespace content {

// Seconds to let the pose settle before the picture (grazing head down, a
// gait in mid stride, the flinch at its height, the body on the ground).
float deerPortraitSeconds(DeerMotion motion);

void buildDeerPortraitScene(engine::World& world, DeerMotion motion);

}  // namespace content
