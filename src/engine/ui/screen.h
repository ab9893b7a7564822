#pragma once
// The screen the game draws on: size in pixels, density and the safe area
// (what notches and rounded corners leave). The platform keeps it current;
// headless runs use a 1280 x 720 screen.

#include "engine/core/world.h"

namespace engine {

struct SafeArea {
    float left = 0, top = 0, right = 0, bottom = 0;  // insets in pixels
};

class Screen : public System {
public:
    int width = 1280;
    int height = 720;
    float dpi = 160.0f;  // 160 dots per inch = 1 pixel per dp
    SafeArea safeArea;
    bool focused = true;
    // The game wants the desktop mouse held by the window for looking (while
    // playing); the platform holds it only while the window has focus.
    bool pointerCaptureWanted = false;

    float pixelsPerDp() const { return dpi / 160.0f; }
};

// The world's screen, added on first use.
inline Screen& screenOf(World& world) {
    if (Screen* s = world.findSystem<Screen>()) return *s;
    return world.addSystem<Screen>();
}

}  // namespace engine
