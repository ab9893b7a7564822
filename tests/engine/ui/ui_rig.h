/*
 * Gives interface tests a small world with a screen, canvases, widgets and simulated fingers.
 * Helpers create objects in the rig's world and return references, so a test can adjust them
 * before running a frame. Pointer helpers post events to the input router, and a frame ticks the
 * world so that widgets react and call their bindings. Those bindings end in a receiver component
 * that counts calls and keeps the latest arguments, which is what tests look at.
 */
#pragma once
// A world with an interface on a chosen screen, a component whose operations
// record how they were called, and helpers that tap like a finger.

#include "engine/core/describe.h"
#include "engine/core/world.h"
#include "engine/input/input_router.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

#include <glm/vec2.hpp>

#include <string>

namespace uitest {

// Each operation adds one to the shared count, and those with a parameter also store it in the
// field of its type. The other fields keep their earlier values.
class Receiver : public engine::Component {
    DH_COMPONENT(Receiver)
public:
    int calls = 0;
    long long lastInt = 0;
    float lastFloat = 0.0f;
    std::string lastText;
    bool lastBool = false;

    void Plain() { ++calls; }
    void TakeInt(int v) {
        ++calls;
        lastInt = v;
    }
    void TakeFloat(float v) {
        ++calls;
        lastFloat = v;
    }
    void TakeText(std::string v) {
        ++calls;
        lastText = std::move(v);
    }
    void TakeBool(bool v) {
        ++calls;
        lastBool = v;
    }

    // Bindings name their operation as text, so these strings must match the ones tests use, such
    // as "TakeFloat".
    static void describe(engine::Describe<Receiver>& d) {
        d.method("Plain", &Receiver::Plain);
        d.method("TakeInt", &Receiver::TakeInt);
        d.method("TakeFloat", &Receiver::TakeFloat);
        d.method("TakeText", &Receiver::TakeText);
        d.method("TakeBool", &Receiver::TakeBool);
    }
};

// The members below are initialised in order. The world has to stay first, since the references
// after it are all obtained from it.
struct UiRig {
    engine::World world;
    engine::Screen& screen = engine::screenOf(world);
    engine::UiSystem& ui = engine::uiOf(world);
    engine::InputRouter& router = engine::inputOf(world);
    Receiver& receiver = world.createObject("Receiver").addComponent<Receiver>();

    // Advances the world by one sixtieth of a second.
    void frame() { world.tick(1.0f / 60.0f); }

    engine::SceneObject& canvas(const std::string& name = "Canvas", int sortOrder = 0) {
        auto& o = world.createObject(name);
        o.addComponent<engine::Canvas>().sortOrder = sortOrder;
        return o;
    }
    // A widget placed `position` reference pixels from its parent's centre (y up).
    engine::SceneObject& box(engine::SceneObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size) {
        auto& o = world.createObject(name, &parent);
        o.addComponent<engine::UiRect>().place({0.5f, 0.5f}, position, size);
        return o;
    }
    engine::Button& button(engine::SceneObject& parent, const std::string& name, glm::vec2 position,
                           glm::vec2 size = {200, 80}, const char* operation = "Plain", engine::Value argument = {}) {
        auto& o = box(parent, name, position, size);
        // The image gives the button something to paint; tests fetch it from the same object to
        // check its tint.
        o.addComponent<engine::Image>();
        auto& b = o.addComponent<engine::Button>();
        b.onClick = {engine::Ref<engine::Component>(receiver), operation, argument};
        return b;
    }

    // Worked out anew on each call, so it reflects the current screen and layout; a rectangle kept
    // from earlier does not follow later changes. The object must have a place on the screen, as
    // the result is dereferenced directly.
    engine::PixelRect rectOf(const engine::SceneObject& o) { return engine::placeOf(o, screen)->rect; }
    glm::vec2 centerOf(const engine::SceneObject& o) {
        engine::PixelRect r = rectOf(o);
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }

    // Only posts the event, in screen pixels; call frame() afterwards to have it handled.
    // Different ids stand for different fingers.
    void finger(engine::InputEventType type, glm::vec2 at, std::int64_t id = 1) {
        engine::InputEvent e;
        e.type = type;
        e.pointerId = id;
        e.x = at.x;
        e.y = at.y;
        router.post(e);
    }
    void down(glm::vec2 at, std::int64_t id = 1) { finger(engine::InputEventType::PointerDown, at, id); }
    void move(glm::vec2 at, std::int64_t id = 1) { finger(engine::InputEventType::PointerMove, at, id); }
    void up(glm::vec2 at, std::int64_t id = 1) { finger(engine::InputEventType::PointerUp, at, id); }
    // Press and release are posted together and handled in one frame, so no separate frame() call
    // is needed.
    void tap(glm::vec2 at, std::int64_t id = 1) {
        down(at, id);
        up(at, id);
        frame();
    }
};

}  // namespace uitest
