#pragma once
// The showcase: the landscape seen from a clearing, a title on a canvas and
// the on-screen controls. It proves the whole picture path (terrain, sky,
// fog, instanced trees, interface) and lets one walk about with the stick,
// WASD or a gamepad.

namespace engine {
class World;
}

namespace content {

// The title's place in reference pixels of the 1280 x 720 canvas: centred
// horizontally, this far below the top. The smoke test reads the screenshot there.
inline constexpr float kShowcaseTitleWidth = 760.0f;
inline constexpr float kShowcaseTitleHeight = 64.0f;
inline constexpr float kShowcaseTitleTop = 24.0f;
inline constexpr float kShowcaseReferenceWidth = 1280.0f;
inline constexpr float kShowcaseReferenceHeight = 720.0f;

void buildShowcaseScene(engine::World& world);

}  // namespace content
