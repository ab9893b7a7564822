#pragma once
// The interface's part of the frame: it knows the enabled canvases and
// overlays, owns the font, and takes the pointers the input router offers
// first. A pointer that lands on a widget or on a raycast-target image
// belongs to the interface and goes no further; only a usable widget reacts.
// The topmost thing under the pointer wins: later canvases over earlier ones
// (by sort order), children over parents, later siblings over earlier ones.

#include "engine/core/world.h"
#include "engine/input/pointer_target.h"
#include "engine/ui/font.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Canvas;
class ScreenOverlay;
class Selectable;

class UiSystem : public System, public PointerTarget {
public:
    explicit UiSystem(World& world);

    // Loaded on first use. Set another file (a phone's bundled font) before that.
    Font& font();
    void setFontPath(std::string path) { fontPath_ = std::move(path); }

    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);
    void addOverlay(ScreenOverlay& overlay);
    void removeOverlay(ScreenOverlay& overlay);
    // Top-level canvases, bottom first. Valid until canvases change.
    std::span<Canvas* const> canvasesInDrawOrder();
    std::span<ScreenOverlay* const> overlaysInDrawOrder();

    struct Hit {
        SceneObject* object = nullptr;  // the topmost thing that takes touches
        Selectable* widget = nullptr;   // the widget on it or above it, if any
    };
    Hit hitTest(float x, float y);

    bool pointerDown(std::int64_t id, float x, float y) override;
    void pointerMove(std::int64_t id, float x, float y) override;
    void pointerUp(std::int64_t id, float x, float y) override;
    void pointerCancel(std::int64_t id) override;

    void beforeSceneUnload(World& world) override;

private:
    struct Press {
        std::int64_t id = 0;
        bool used = false;
        Ref<Selectable> widget;  // empty when the pointer landed on something inert
        bool inside = false;
    };
    static constexpr std::size_t kMaxPresses = 16;

    Press* press(std::int64_t id);
    void updateLook(Selectable& widget);
    void endPress(Press& p);

    World& world_;
    std::string fontPath_;
    std::optional<Font> font_;
    std::vector<Canvas*> canvases_;
    std::vector<Canvas*> drawOrder_;
    std::vector<ScreenOverlay*> overlays_;
    std::vector<ScreenOverlay*> overlayOrder_;
    std::uint64_t nextEnableOrder_ = 1;
    std::array<Press, kMaxPresses> presses_{};
};

// The world's interface system, added on first use.
UiSystem& uiOf(World& world);
// The font the renderer draws labels with.
Font& interfaceFont(World& world);

}  // namespace engine
