#pragma once
// The main menu's backdrop: a scene, not a black screen. A lakeside at dusk
// with the sun going down behind the far hills, and a stag standing in the
// meadow, seen from a little way off; over it, the game's logo (an antler
// emblem over the "DEER HUNT" wordmark) on its own canvas beneath the
// menu's.
//
// The menu calls buildMenuBackdrop(world) once while it builds itself, after
// its own canvas: the main panel's dark background then lets the scene show
// through, and the logo stands in for the panel's plain title text.

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace content {

struct MenuBackdrop {
    engine::SceneObject* landscape = nullptr;  // "Landscape"
    engine::SceneObject* stag = nullptr;       // "Backdrop Stag"
    engine::SceneObject* camera = nullptr;     // "Main Camera"
    engine::SceneObject* logo = nullptr;       // "Logo": emblem and wordmark
};

// Canvas order of the logo: below the menu's canvas (0), so panels cover it.
inline constexpr int kBackdropCanvasOrder = -1;

MenuBackdrop buildMenuBackdrop(engine::World& world);

}  // namespace content
