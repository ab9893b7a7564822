#include "engine/ui/ui_automation.h"

#include "engine/input/input_router.h"
#include "engine/ui/slider.h"

#include <algorithm>
#include "engine/ui/toggle.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_system.h"

#include <fmt/format.h>

namespace engine {

namespace {

// Its own finger, so a scripted tap never ends a real one.
constexpr std::int64_t kScriptPointerId = -100;

void post(World& world, InputEventType type, float x, float y) {
    InputEvent e;
    e.type = type;
    e.pointerId = kScriptPointerId;
    e.x = x;
    e.y = y;
    inputOf(world).post(e);
}

// Where a player could touch the widget; empty (with the reason) when nowhere.
std::optional<WidgetPlace> reachable(World& world, SceneObject& object, Selectable* widget, const char* kind,
                                     std::string& error) {
    const std::string& name = object.name();
    if (!widget) {
        error = fmt::format("'{}' has no {}", name, kind);
    } else if (!object.activeInHierarchy()) {
        error = fmt::format("'{}' is not shown (it or a parent is inactive)", name);
    } else if (!widget->enabled()) {
        error = fmt::format("the {} on '{}' is disabled", kind, name);
    } else if (!widget->interactable) {
        error = fmt::format("'{}' is not interactable", name);
    } else if (auto place = placeOf(object, screenOf(world)); !place || !rootCanvasOf(object)->isActiveAndEnabled()) {
        error = fmt::format("'{}' is not on an active canvas", name);
    } else if (place->rect.width <= 0.0f || place->rect.height <= 0.0f) {
        error = fmt::format("'{}' has no size on the screen", name);
    } else {
        float cx = place->rect.x + place->rect.width * 0.5f;
        float cy = place->rect.y + place->rect.height * 0.5f;
        UiSystem::Hit hit = uiOf(world).hitTest(cx, cy);
        if (hit.widget != widget) {
            error = fmt::format("'{}' is covered by '{}'", name, hit.object ? hit.object->name() : std::string("?"));
            return std::nullopt;
        }
        error.clear();
        return place;
    }
    return std::nullopt;
}

bool tapAt(World& world, const PixelRect& rect) {
    float cx = rect.x + rect.width * 0.5f, cy = rect.y + rect.height * 0.5f;
    post(world, InputEventType::PointerDown, cx, cy);
    post(world, InputEventType::PointerUp, cx, cy);
    return true;
}

}  // namespace

bool tapWidget(World& world, SceneObject& object, std::string& error) {
    auto place = reachable(world, object, object.getComponent<Selectable>(), "button", error);
    return place && tapAt(world, place->rect);
}

bool toggleWidget(World& world, SceneObject& object, std::string& error) {
    auto place = reachable(world, object, object.getComponent<Toggle>(), "toggle", error);
    return place && tapAt(world, place->rect);
}

bool slideWidget(World& world, SceneObject& object, float value, std::string& error) {
    auto* slider = object.getComponent<Slider>();
    auto place = reachable(world, object, slider, "slider", error);
    if (!place) return false;
    const PixelRect& r = place->rect;
    float cy = r.y + r.height * 0.5f;
    float lo = std::min(slider->minValue, slider->maxValue), hi = std::max(slider->minValue, slider->maxValue);
    // Past either end the drag simply goes beyond the track, as a finger would.
    float target = value < lo ? r.x - r.height : value > hi ? r.x + r.width + r.height : slider->handleX(value, r);
    // The handle of a full slider sits on the rect's right edge, which belongs to
    // the next pixel: the finger lands on the handle's inner half instead.
    // The drag keeps that offset from the handle, so the value lands where asked.
    float handle = slider->handleX(slider->value, r);
    float grab = std::clamp(handle, r.x, r.x + r.width - 1.0f);
    target += grab - handle;
    post(world, InputEventType::PointerDown, grab, cy);
    post(world, InputEventType::PointerMove, target, cy);
    post(world, InputEventType::PointerUp, target, cy);
    return true;
}

}  // namespace engine
