#pragma once
// What the render system hands a back end each frame. The GL back end draws
// it; the null back end (headless runs) declines frames, so nothing is even
// prepared for it.

#include "engine/math/color.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/visible_set.h"
#include "engine/ui/font.h"
#include "engine/ui/painter.h"
#include "engine/ui/picture.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstddef>
#include <cstdint>
#include <span>

namespace engine {

struct ViewParams {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 position{0.0f};
    ClearMode clearMode = ClearMode::Sky;
    Color clearColor = Color::black();
};

// Lights a view is drawn with at most (the shaders' arrays).
inline constexpr std::size_t kMaxLights = 8;

struct LightParams {
    LightType type = LightType::Directional;
    glm::vec3 position{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // where the light travels
    glm::vec3 color{1.0f};                  // times intensity
    float range = 10.0f;
    float cosOuter = -1.0f;  // spots: no light beyond this angle from the axis...
    float cosInner = -1.0f;  // ...full light within this one
};

struct SkyParams {
    Color zenith, horizon, ground;
    float ambient = 0.55f;
    bool fog = true;
    Color fogColor;
    float fogStart = 60.0f, fogEnd = 400.0f;
    glm::vec3 sunDirection{0.0f, 1.0f, 0.0f};  // towards the sun
    glm::vec3 sunColor{0.0f};                  // black: no sun glow
    float sunSize = 1.0f;
};

struct RenderStats {
    int drawCalls = 0;  // 3D and interface together
    int interfaceDrawCalls = 0;
    int instances = 0;
    std::size_t triangles = 0;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    virtual bool drawsFrames() const = 0;
    virtual void beginFrame(int width, int height) = 0;
    // The whole screen in one colour (nothing covers it this frame).
    virtual void clearScreen(Color color) = 0;
    // `lights`: the directional ones first.
    virtual void drawView(const ViewParams& view, const SkyParams& sky, std::span<const LightParams> lights,
                          const VisibleSet& visible) = 0;
    // `font` draws the text; null draws none.
    virtual UiPainter& beginInterface(const Font* font) = 0;
    virtual void endInterface() = 0;
    virtual const RenderStats& frameStats() const = 0;
    // The frame drawn so far, rows top to bottom. False when there is none.
    virtual bool readPixels(Picture& out) = 0;
    // Lets go of GPU copies of meshes and pictures nobody holds any more.
    virtual void releaseUnused() {}
};

}  // namespace engine
