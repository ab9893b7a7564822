#pragma once
// A world with a router, a screen of a chosen size and helpers that post the
// events a platform would.

#include "engine/core/world.h"
#include "engine/input/input_router.h"
#include "engine/ui/screen.h"

#include <glm/vec2.hpp>

#include <stdexcept>
#include <string>
#include <string_view>

namespace inputtest {

struct InputRig {
    engine::World world;
    engine::Screen& screen = engine::screenOf(world);
    engine::InputRouter& router = engine::inputOf(world);
    engine::VirtualControls& controls = world.controls();

    InputRig() {
        router.touchControls().setShown(true);
        router.touchControls().updateLayout(screen);
    }
    void resize(int width, int height, float dpi, engine::SafeArea safe = {}) {
        screen.width = width;
        screen.height = height;
        screen.dpi = dpi;
        screen.safeArea = safe;
        router.touchControls().updateLayout(screen);
    }

    void frame() { world.tick(1.0f / 60.0f); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    void post(engine::InputEvent e) { router.post(e); }
    void key(std::string name, bool down) {
        engine::InputEvent e;
        e.type = down ? engine::InputEventType::KeyDown : engine::InputEventType::KeyUp;
        e.key = std::move(name);
        post(e);
    }
    void finger(engine::InputEventType type, std::int64_t id, glm::vec2 at) {
        engine::InputEvent e;
        e.type = type;
        e.pointerId = id;
        e.x = at.x;
        e.y = at.y;
        post(e);
    }
    void down(std::int64_t id, glm::vec2 at) { finger(engine::InputEventType::PointerDown, id, at); }
    void move(std::int64_t id, glm::vec2 at) { finger(engine::InputEventType::PointerMove, id, at); }
    void up(std::int64_t id, glm::vec2 at) { finger(engine::InputEventType::PointerUp, id, at); }

    // Where the on-screen button for a control sits after the last frame's layout.
    glm::vec2 buttonCenter(std::string_view control) const {
        const auto& bindings = engine::defaultControlBindings().onScreenButtons;
        const auto& places = router.touchControls().layout().buttons;
        for (std::size_t i = 0; i < bindings.size() && i < places.size(); ++i)
            if (bindings[i].control == control) return places[i].center;
        throw std::runtime_error("no on-screen button for " + std::string(control));
    }
    // A point in the stick's zone, well clear of the buttons.
    glm::vec2 stickSpot() const {
        const auto& zone = router.touchControls().layout().stickZone;
        return {zone.x + zone.width * 0.5f, zone.y + zone.height * 0.5f};
    }
    // A point of the look area: right of the stick zone, above the button cluster.
    glm::vec2 lookSpot() const {
        const auto& safe = router.touchControls().layout().safe;
        return {safe.x + safe.width * 0.6f, safe.y + safe.height * 0.35f};
    }
};

}  // namespace inputtest
