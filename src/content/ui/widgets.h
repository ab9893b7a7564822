#pragma once
// Building interface objects in a few lines: canvases, panels, labels and
// buttons with their rectangles. Layouts are in the canvas's reference
// pixels (1280 x 720), anchors as fractions of the parent, y up.

#include "engine/core/value.h"
#include "engine/math/color.h"
#include "engine/ui/painter.h"

#include <glm/vec2.hpp>

#include <string>

namespace engine {
class Button;
class Component;
class Label;
class SceneObject;
class World;
}  // namespace engine

namespace content::ui {

// A fixed-size rectangle whose centre sits `position` from the anchor point.
struct Place {
    glm::vec2 anchor{0.5f, 0.5f};
    glm::vec2 position{0.0f, 0.0f};
    glm::vec2 size{200.0f, 40.0f};
};

engine::SceneObject& canvas(engine::World& world, std::string name, int sortOrder);
// Fills its parent; `background` paints it (and stops taps reaching what lies beneath).
engine::SceneObject& panel(engine::World& world, engine::SceneObject& parent, std::string name,
                           engine::Color background);
engine::SceneObject& group(engine::World& world, engine::SceneObject& parent, std::string name);
engine::Label& label(engine::World& world, engine::SceneObject& parent, std::string name, std::string text,
                     const Place& place, float fontSize = 28.0f,
                     engine::TextAlign align = engine::TextAlign::MiddleCenter);
// A button calling `operation` of `target` with `argument` when tapped.
engine::Button& button(engine::World& world, engine::SceneObject& parent, std::string name, std::string caption,
                       const Place& place, engine::Component& target, std::string operation,
                       engine::Value argument = {});

inline constexpr engine::Color kPanelColor{0.05f, 0.07f, 0.05f, 0.85f};
inline constexpr engine::Color kButtonColor{0.85f, 0.62f, 0.18f, 1.0f};

}  // namespace content::ui
