#pragma once
// The 3D pass of one camera: the solid things, then the sky where nothing
// was drawn, then the see-through things. What the camera sees goes up as one
// instance array per view; each draw item is one instanced draw call reading
// its stretch of it. Meshes go up once and stay while anyone holds them.

#include "engine/render/gl/gl_program.h"
#include "engine/render/render_backend.h"

#include <memory>
#include <unordered_map>

namespace engine::gl {

class ScenePass {
public:
    explicit ScenePass(const Functions& gl) : gl_(gl) {}
    ~ScenePass();
    ScenePass(const ScenePass&) = delete;
    ScenePass& operator=(const ScenePass&) = delete;

    bool build(GlDialect dialect, std::string& error);
    void draw(const ViewParams& view, const SkyParams& sky, std::span<const LightParams> lights,
              const VisibleSet& visible, RenderStats& stats);
    void releaseUnused();

private:
    struct GpuMesh {
        std::shared_ptr<const Mesh> mesh;  // held, so its address stays unique while cached
        GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
        GLsizei indexCount = 0;
    };
    struct SceneUniforms {
        GLint viewProjection, mode, cameraPosition, skyLight, groundLight, sunCount, lightCount, lightPosition,
            lightDirection, lightColor, lightShape, fogColor, fog;
    };
    struct SkyUniforms {
        GLint inverseViewProjection, cameraPosition, zenith, horizon, ground, sunDirection, sunColor, sunDisc;
    };

    GpuMesh& meshOf(const std::shared_ptr<const Mesh>& mesh);
    void uploadInstances(const VisibleSet& visible);
    void setSceneUniforms(const ViewParams& view, const SkyParams& sky, std::span<const LightParams> lights);
    void beginShading(Shading shading);
    void drawItem(const DrawItem& item, RenderStats& stats);
    void drawSky(const ViewParams& view, const SkyParams& sky, RenderStats& stats);

    const Functions& gl_;
    Program scene_, sky_;
    SceneUniforms su_{};
    SkyUniforms ku_{};
    GLuint emptyVao_ = 0;
    GLuint instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
};

}  // namespace engine::gl
