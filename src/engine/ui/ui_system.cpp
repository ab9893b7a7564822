/*
 * Routes pointers to widgets and keeps the draw order of canvases and overlays. A pointer down
 * runs a hit test over the canvases in draw order, claims a press slot and remembers the widget;
 * later moves and the release go to that widget by pointer id, wherever the pointer is by then.
 * The slots are also what decides whether a widget looks pressed, so a slot must be updated before
 * the look is refreshed.
 */
#include "engine/ui/ui_system.h"

#include "engine/input/input_router.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/screen_overlay.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_layout.h"

#include <algorithm>

#ifndef DEERHUNT_UI_FONT
#define DEERHUNT_UI_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif

namespace engine {

namespace {

// Starts at the parent, so a canvas does not count itself.
bool hasCanvasAbove(const Canvas& canvas) {
    for (const SceneObject* o = canvas.object().parent(); o; o = o->parent())
        if (o->getComponent<Canvas>()) return true;
    return false;
}

Selectable* enabledWidgetOn(const SceneObject& object) {
    for (const auto& c : object.components())
        if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->enabled()) return s;
    return nullptr;
}

// Few entries, nearly always already in order: insertion sort, and no allocation.
template <typename T, typename Less>
void insertionSort(std::vector<T*>& items, Less less) {
    // Swaps only when strictly less, so equal items keep their order.
    for (std::size_t i = 1; i < items.size(); ++i)
        for (std::size_t j = i; j > 0 && less(*items[j], *items[j - 1]); --j) std::swap(items[j], items[j - 1]);
}

}  // namespace

UiSystem::UiSystem(World& world) : world_(world), fontPath_(DEERHUNT_UI_FONT) {
    canvases_.reserve(32);
    drawOrder_.reserve(32);
    overlays_.reserve(32);
    overlayOrder_.reserve(32);
    // Made now, outside any frame step, so no later lookup adds a system mid-frame.
    screenOf(world);
    // From here on the input router can call back into this object.
    inputOf(world).setInterface(this);
}

Font& UiSystem::font() {
    // Once the font is loaded, a new path from setFontPath() no longer changes it.
    if (!font_) font_.emplace(fontPath_);
    return *font_;
}

void UiSystem::addCanvas(Canvas& canvas) {
    // Adding a canvas twice keeps its first order number. Removing and adding it again gives a
    // higher one, which moves it above others of equal sortOrder.
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) != canvases_.end()) return;
    canvas.enableOrder_ = nextEnableOrder_++;
    canvases_.push_back(&canvas);
}

void UiSystem::removeCanvas(Canvas& canvas) {
    // The list holds plain pointers, so a canvas has to be removed before it is destroyed.
    std::erase(canvases_, &canvas);
}

void UiSystem::addOverlay(ScreenOverlay& overlay) {
    if (std::find(overlays_.begin(), overlays_.end(), &overlay) != overlays_.end()) return;
    overlay.enableOrder_ = nextEnableOrder_++;
    overlays_.push_back(&overlay);
}

void UiSystem::removeOverlay(ScreenOverlay& overlay) {
    std::erase(overlays_, &overlay);
}

std::span<Canvas* const> UiSystem::canvasesInDrawOrder() {
    // The buffer is a member and is refilled on each call, so an earlier span shows the new
    // contents or dangles if the vector grew.
    drawOrder_.clear();
    for (Canvas* c : canvases_)
        if (!hasCanvasAbove(*c)) drawOrder_.push_back(c);
    insertionSort(drawOrder_, [](const Canvas& a, const Canvas& b) {
        // Lower sortOrder draws first and ties go to the earlier enabled: (order 1, enabled 5),
        // (0, 7), (0, 2) become (0, 2), (0, 7), (1, 5).
        return a.sortOrder != b.sortOrder ? a.sortOrder < b.sortOrder : a.enableOrder() < b.enableOrder();
    });
    return drawOrder_;
}

std::span<ScreenOverlay* const> UiSystem::overlaysInDrawOrder() {
    overlayOrder_.assign(overlays_.begin(), overlays_.end());
    insertionSort(overlayOrder_, [](const ScreenOverlay& a, const ScreenOverlay& b) {
        return a.drawOrder != b.drawOrder ? a.drawOrder < b.drawOrder : a.enableOrder() < b.enableOrder();
    });
    return overlayOrder_;
}

// Visits everything in draw order and lets each match overwrite the last, so what remains at the
// end is the topmost.
UiSystem::Hit UiSystem::hitTest(float x, float y) {
    const Screen& screen = screenOf(world_);
    Hit hit;
    for (Canvas* canvas : canvasesInDrawOrder()) {
        CanvasFrame frame = canvas->frame(screen);
        auto visit = [&](SceneObject& object, const PixelRect& rect) {
            for (const auto& c : object.components()) {
                // A disabled component neither takes the touch nor blocks what lies beneath it.
                if (!c->enabled()) continue;
                if (dynamic_cast<const Selectable*>(c.get())) {
                    // Widgets are tested against the grown touch area, images below against their
                    // exact rectangle.
                    if (touchTarget(rect, frame.minimumTarget).contains(x, y)) hit.object = &object;
                } else if (auto* image = dynamic_cast<const Image*>(c.get())) {
                    if (image->raycastTarget && rect.contains(x, y)) hit.object = &object;
                }
            }
        };
        walkInterface(canvas->object(), frame.rect, frame, visit);
    }
    // An icon or label image on a button belongs to the button.
    for (SceneObject* o = hit.object; o && !hit.widget; o = o->parent()) {
        hit.widget = enabledWidgetOn(*o);
        // Checked after the lookup, so a widget on the canvas object itself still counts, but the
        // search never climbs past the nearest canvas.
        if (o->getComponent<Canvas>()) break;
    }
    return hit;
}

UiSystem::Press* UiSystem::press(std::int64_t id) {
    for (Press& p : presses_)
        if (p.used && p.id == id) return &p;
    return nullptr;
}

void UiSystem::updateLook(Selectable& widget) {
    bool down = false;
    // Several pointers can hold one widget; it stays down while at least one of them is inside.
    for (const Press& p : presses_)
        if (p.used && p.inside && p.widget.get() == &widget) down = true;
    widget.pressedDown_ = down;
}

bool UiSystem::pointerDown(std::int64_t id, float x, float y) {
    Hit hit = hitTest(x, y);
    if (!hit.object) return false;
    // A second down with the same id means the first never got its release, so that press ends
    // without one.
    if (Press* stale = press(id)) endPress(*stale);
    Press* slot = nullptr;
    for (Press& p : presses_) {
        if (!p.used) {
            slot = &p;
            break;
        }
    }
    if (!slot) return true;  // still the interface's, just not tracked
    *slot = Press{id, true, {}, true};
    // The slot stays taken with an empty widget, so this pointer's later moves and release find a
    // press but reach no widget.
    if (!hit.widget || !hit.widget->usable()) return true;
    slot->widget = hit.widget;
    auto place = placeOf(hit.widget->object(), screenOf(world_));
    updateLook(*hit.widget);
    hit.widget->pointerPressed({x, y}, place ? place->rect : PixelRect{});
    return true;
}

void UiSystem::pointerMove(std::int64_t id, float x, float y) {
    Press* p = press(id);
    Selectable* widget = p ? p->widget.get() : nullptr;
    if (!widget) return;
    auto place = placeOf(widget->object(), screenOf(world_));
    // Set before updateLook(), which reads it: dragging off the widget lifts it, dragging back
    // presses it again.
    p->inside = place && touchTarget(place->rect, place->frame.minimumTarget).contains(x, y);
    updateLook(*widget);
    widget->pointerDragged({x, y}, place ? place->rect : PixelRect{}, p->inside);
}

void UiSystem::pointerUp(std::int64_t id, float x, float y) {
    Press* p = press(id);
    if (!p) return;
    // Copied out because the next step clears the slot. Clearing first keeps updateLook() from
    // counting this press and leaves the slot free for input posted by the binding.
    Ref<Selectable> ref = p->widget;
    *p = Press{};
    Selectable* widget = ref.get();
    if (!widget) return;
    auto place = placeOf(widget->object(), screenOf(world_));
    bool inside = place && touchTarget(place->rect, place->frame.minimumTarget).contains(x, y);
    updateLook(*widget);
    // Last: the binding may switch panels, load scenes or post more input.
    widget->pointerReleased({x, y}, place ? place->rect : PixelRect{}, inside);
}

// Ends a press without pointerReleased(), so the widget only loses its pressed look.
void UiSystem::endPress(Press& p) {
    Ref<Selectable> ref = p.widget;
    p = Press{};
    if (Selectable* widget = ref.get()) updateLook(*widget);
}

void UiSystem::pointerCancel(std::int64_t id) {
    if (Press* p = press(id)) endPress(*p);
}

// Drops every press before the scene goes, so a later release with an old id finds nothing to act
// on.
void UiSystem::beforeSceneUnload(World&) {
    for (Press& p : presses_)
        if (p.used) endPress(p);
}

UiSystem& uiOf(World& world) {
    if (UiSystem* ui = world.findSystem<UiSystem>()) return *ui;
    return world.addSystem<UiSystem>(world);
}

Font& interfaceFont(World& world) {
    return uiOf(world).font();
}

}  // namespace engine
