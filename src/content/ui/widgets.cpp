/*
 * Creates interface objects and returns a reference for the caller to adjust further. The helpers
 * build on each other: a panel is a group with an image, and a button carries its caption as a
 * child label. Apart from the canvas, each object gets a rectangle under the given parent before
 * its visible parts are added.
 */
#include "content/ui/widgets.h"

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_rect.h"

namespace content::ui {

engine::SceneObject& canvas(engine::World& world, std::string name, int sortOrder) {
    engine::SceneObject& object = world.createObject(std::move(name));
    object.addComponent<engine::Canvas>().sortOrder = sortOrder;
    return object;
}

// Stretches over its parent with no image of its own, so it gathers children without painting
// anything.
engine::SceneObject& group(engine::World& world, engine::SceneObject& parent, std::string name) {
    engine::SceneObject& object = world.createObject(std::move(name), &parent);
    object.addComponent<engine::UiRect>().stretch();
    return object;
}

engine::SceneObject& panel(engine::World& world, engine::SceneObject& parent, std::string name,
                           engine::Color background) {
    engine::SceneObject& object = group(world, parent, std::move(name));
    object.addComponent<engine::Image>().color = background;
    return object;
}

// Returns the label component rather than its object, so callers can keep it and change the text
// later, as a counter does.
engine::Label& label(engine::World& world, engine::SceneObject& parent, std::string name, std::string text,
                     const Place& place, float fontSize, engine::TextAlign align) {
    engine::SceneObject& object = world.createObject(std::move(name), &parent);
    object.addComponent<engine::UiRect>().place(place.anchor, place.position, place.size);
    auto& l = object.addComponent<engine::Label>();
    l.text = std::move(text);
    l.fontSize = fontSize;
    l.alignment = align;
    return l;
}

engine::Button& button(engine::World& world, engine::SceneObject& parent, std::string name, std::string caption,
                       const Place& place, engine::Component& target, std::string operation, engine::Value argument) {
    engine::SceneObject& object = world.createObject(std::move(name), &parent);
    object.addComponent<engine::UiRect>().place(place.anchor, place.position, place.size);
    object.addComponent<engine::Image>();
    auto& b = object.addComponent<engine::Button>();
    b.color = kButtonColor;
    // The tap is bound by operation name, not by function pointer, so the compiler does not check
    // the string; renaming the operation means changing it at the callers too.
    b.onClick.target = target;
    b.onClick.operation = std::move(operation);
    b.onClick.argument = std::move(argument);
    // The caption is centred on the button and given the button's full size: a 120 by 70 button
    // gets a 120 by 70 text area.
    label(world, object, "Text", std::move(caption), {{0.5f, 0.5f}, {0.0f, 0.0f}, place.size}, 26.0f).color =
        engine::Color::black();
    return b;
}

}  // namespace content::ui
