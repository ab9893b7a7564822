/*
 * Draws one camera's view: it clears, uploads the view's instances, then runs the draw items in
 * the order given. The sky goes in just before the first blended item, or last if there is none,
 * so solid things spare it the pixels they cover and see-through things blend over it. Meshes
 * reach the GPU on first use, and every item reads its own stretch of one shared instance buffer.
 * Solid items must come before blended ones, because blending, once on, stays on until the end of
 * the view.
 */
#include "engine/render/gl/scene_pass.h"

#include "engine/render/gl/shader_sources.h"

#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace engine::gl {

namespace {

glm::vec3 rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

void* offset(std::size_t bytes) {
    return reinterpret_cast<void*>(bytes);
}

}  // namespace

// Needs the GL context and the function table still alive. Names that are 0 because build did not
// finish are ignored by the delete calls.
ScenePass::~ScenePass() {
    for (auto& [key, m] : meshes_) {
        gl_.DeleteVertexArrays(1, &m.vao);
        gl_.DeleteBuffers(1, &m.vertexBuffer);
        gl_.DeleteBuffers(1, &m.indexBuffer);
    }
    gl_.DeleteBuffers(1, &instanceBuffer_);
    gl_.DeleteVertexArrays(1, &emptyVao_);
    scene_.release(gl_);
    sky_.release(gl_);
}

bool ScenePass::build(GlDialect dialect, std::string& error) {
    if (!scene_.build(gl_, dialect, "scene", kSceneVertexShader, kSceneFragmentShader, error)) return false;
    if (!sky_.build(gl_, dialect, "sky", kSkyVertexShader, kSkyFragmentShader, error)) return false;
    auto s = [&](const char* name) { return scene_.uniform(gl_, name); };
    // Filled by position, so this order must match the members of SceneUniforms. They are all
    // GLint, and a swapped pair would compile without a word.
    su_ = {s("u_viewProjection"),
           s("u_mode"),
           s("u_cameraPosition"),
           s("u_skyLight"),
           s("u_groundLight"),
           s("u_sunCount"),
           s("u_lightCount"),
           s("u_lightPosition"),
           s("u_lightDirection"),
           s("u_lightColor"),
           s("u_lightShape"),
           s("u_fogColor"),
           s("u_fog")};
    auto k = [&](const char* name) { return sky_.uniform(gl_, name); };
    // The same positional match holds here, with SkyUniforms.
    ku_ = {k("u_inverseViewProjection"), k("u_cameraPosition"), k("u_zenith"), k("u_horizon"), k("u_ground"),
           k("u_sunDirection"),          k("u_sunColor"),       k("u_sunDisc")};
    // The sky's corners come from gl_VertexID, so it needs no attributes, but a desktop core
    // profile will not draw without some vertex array bound.
    gl_.GenVertexArrays(1, &emptyVao_);
    gl_.GenBuffers(1, &instanceBuffer_);
    return true;
}

// Uploads a mesh the first time it is seen and afterwards finds it by address. Later changes to
// the same Mesh object would not reach the GPU, since a cached entry returns before any upload.
ScenePass::GpuMesh& ScenePass::meshOf(const std::shared_ptr<const Mesh>& mesh) {
    auto [it, added] = meshes_.try_emplace(mesh.get());
    GpuMesh& m = it->second;
    if (!added) return m;
    m.mesh = mesh;
    gl_.GenVertexArrays(1, &m.vao);
    gl_.BindVertexArray(m.vao);
    gl_.GenBuffers(1, &m.vertexBuffer);
    gl_.BindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(Vertex)),
                   mesh->vertices.data(), GL_STATIC_DRAW);
    gl_.GenBuffers(1, &m.indexBuffer);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
                   mesh->indices.data(), GL_STATIC_DRAW);
    m.indexCount = static_cast<GLsizei>(mesh->indices.size());
    auto stride = static_cast<GLsizei>(sizeof(Vertex));
    gl_.EnableVertexAttribArray(0);
    gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex, position)));
    gl_.EnableVertexAttribArray(1);
    gl_.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex, normal)));
    gl_.EnableVertexAttribArray(2);
    gl_.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, offset(offsetof(Vertex, color)));
    // Instance attributes: where they read is set at each draw (drawItem).
    for (GLuint a = 3; a <= 7; ++a) {
        // Locations 3 to 6 are the model matrix's columns and 7 the instance colour. A divisor of
        // 1 moves them on once per instance, while 0 to 2 move on per vertex.
        gl_.EnableVertexAttribArray(a);
        gl_.VertexAttribDivisor(a, 1);
    }
    return m;
}

void ScenePass::uploadInstances(const VisibleSet& visible) {
    const auto& instances = visible.instances();
    if (instances.empty()) return;
    gl_.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Growth at least doubles, so slowly rising counts do not resize each view: from 100, a need
    // of 101 gives 200, and a need of 500 gives 500. It never shrinks.
    if (instances.size() > instanceCapacity_) instanceCapacity_ = std::max(instances.size(), instanceCapacity_ * 2);
    // Orphaning: the driver hands a fresh buffer rather than wait for the last view's draws.
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(InstanceData)), nullptr,
                   GL_STREAM_DRAW);
    gl_.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData)),
                      instances.data());
}

// The scene program must be in use, since the uniform calls write to the current program.
void ScenePass::setSceneUniforms(const ViewParams& view, const SkyParams& sky, std::span<const LightParams> lights) {
    glm::mat4 viewProjection = view.projection * view.view;
    gl_.UniformMatrix4fv(su_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    gl_.Uniform3f(su_.cameraPosition, view.position.x, view.position.y, view.position.z);
    // Light from the whole sky dome: between its top and its horizon.
    glm::vec3 skyLight = (rgb(sky.zenith) + rgb(sky.horizon)) * 0.5f * sky.ambient;
    glm::vec3 groundLight = rgb(sky.ground) * sky.ambient;
    gl_.Uniform3f(su_.skyLight, skyLight.x, skyLight.y, skyLight.z);
    gl_.Uniform3f(su_.groundLight, groundLight.x, groundLight.y, groundLight.z);

    std::array<glm::vec4, kMaxLights> position{}, direction{}, color{}, shape{};
    // Lights beyond kMaxLights are dropped from the end of the list. The constant must agree with
    // the kMaxLights written in the scene shaders.
    std::size_t count = std::min(lights.size(), kMaxLights);
    // Only a count goes to the shader, which takes the first `suns` entries as directional. The
    // caller must therefore list directional lights first; a point light ahead of a sun would be
    // shaded as the sun.
    GLint suns = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const LightParams& l = lights[i];
        position[i] = glm::vec4(l.position, 1.0f);
        direction[i] = glm::vec4(l.direction, 0.0f);
        color[i] = glm::vec4(l.color, 1.0f);
        float type = l.type == LightType::Directional ? 0.0f : l.type == LightType::Point ? 1.0f : 2.0f;
        shape[i] = {type, l.range, l.cosOuter, l.cosInner};
        if (l.type == LightType::Directional) ++suns;
    }
    gl_.Uniform1i(su_.sunCount, suns);
    gl_.Uniform1i(su_.lightCount, static_cast<GLint>(count));
    gl_.Uniform4fv(su_.lightPosition, kMaxLights, glm::value_ptr(position[0]));
    gl_.Uniform4fv(su_.lightDirection, kMaxLights, glm::value_ptr(direction[0]));
    gl_.Uniform4fv(su_.lightColor, kMaxLights, glm::value_ptr(color[0]));
    gl_.Uniform4fv(su_.lightShape, kMaxLights, glm::value_ptr(shape[0]));

    gl_.Uniform3f(su_.fogColor, sky.fogColor.r, sky.fogColor.g, sky.fogColor.b);
    // The scale is worked out once here so the shader only multiplies: fog from 50 to 150 gives
    // 0.01, and a point 100 away gets 0.5. Without fog, a scale of 0 makes the amount 0 at any
    // distance.
    if (sky.fog)
        gl_.Uniform2f(su_.fog, sky.fogStart, 1.0f / (sky.fogEnd - sky.fogStart));
    else
        gl_.Uniform2f(su_.fog, 0.0f, 0.0f);
}

void ScenePass::drawItem(const DrawItem& item, RenderStats& stats) {
    GpuMesh& m = meshOf(item.mesh());
    if (m.indexCount == 0) return;
    gl_.BindVertexArray(m.vao);
    // Must follow meshOf, which leaves the mesh's own vertex buffer bound after an upload;
    // VertexAttribPointer records whichever buffer is bound at that moment.
    gl_.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    auto stride = static_cast<GLsizei>(sizeof(InstanceData));
    // OpenGL ES 3.0 has no first-instance argument for draws, so the attribute pointers are moved
    // instead: an item with `first` 10 starts ten InstanceData into the buffer.
    std::size_t base = static_cast<std::size_t>(item.first) * sizeof(InstanceData);
    for (GLuint column = 0; column < 4; ++column)
        gl_.VertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, stride,
                                offset(base + offsetof(InstanceData, model) + column * sizeof(glm::vec4)));
    gl_.VertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, offset(base + offsetof(InstanceData, color)));
    auto count = static_cast<GLsizei>(item.count);
    gl_.DrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, count);
    ++stats.drawCalls;
    stats.instances += count;
    // A mesh of 36 indices drawn 10 times counts as 12 * 10 = 120 triangles.
    stats.triangles += static_cast<std::size_t>(m.indexCount / 3) * static_cast<std::size_t>(count);
}

// Sets only what differs from the state draw prepared. The solid kinds change nothing but the
// mode, so they cannot undo a blended kind.
void ScenePass::beginShading(Shading shading) {
    switch (shading) {
        case Shading::Lit:
            gl_.Uniform1i(su_.mode, 0);
            break;
        case Shading::Unlit:
            gl_.Uniform1i(su_.mode, 1);
            break;
        case Shading::Ground:
            gl_.Uniform1i(su_.mode, 3);
            break;
        case Shading::Transparent:
            gl_.Uniform1i(su_.mode, 1);
            gl_.Enable(GL_BLEND);
            // Depth is still tested, so solid things hide these, but not written, so one
            // see-through thing does not block another behind it.
            gl_.DepthMask(GL_FALSE);
            gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case Shading::Additive:
            gl_.Uniform1i(su_.mode, 2);
            gl_.Enable(GL_BLEND);
            gl_.DepthMask(GL_FALSE);
            // Adds the colour, scaled by its alpha, to the picture and leaves the target's alpha
            // as it was.
            gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
    }
}

void ScenePass::drawSky(const ViewParams& view, const SkyParams& sky, RenderStats& stats) {
    gl_.UseProgram(sky_.id());
    glm::mat4 inverse = glm::inverse(view.projection * view.view);
    gl_.UniformMatrix4fv(ku_.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverse));
    gl_.Uniform3f(ku_.cameraPosition, view.position.x, view.position.y, view.position.z);
    gl_.Uniform3f(ku_.zenith, sky.zenith.r, sky.zenith.g, sky.zenith.b);
    gl_.Uniform3f(ku_.horizon, sky.horizon.r, sky.horizon.g, sky.horizon.b);
    gl_.Uniform3f(ku_.ground, sky.ground.r, sky.ground.g, sky.ground.b);
    gl_.Uniform3f(ku_.sunDirection, sky.sunDirection.x, sky.sunDirection.y, sky.sunDirection.z);
    // The shader's glow does not depend on the disc's size, so a size of 0 has to switch the sun
    // off through its colour.
    glm::vec3 sun = sky.sunSize > 0.0f ? sky.sunColor : glm::vec3(0.0f);
    gl_.Uniform3f(ku_.sunColor, sun.x, sun.y, sun.z);
    float radius = glm::radians(0.8f) * sky.sunSize;
    // The cosine falls as the angle grows, so the outer edge gives the smaller number and comes
    // first, as smoothstep needs. A sunSize of 1 means a disc of 0.8 degrees fading out at 1.
    gl_.Uniform2f(ku_.sunDisc, std::cos(radius * 1.25f), std::cos(radius));
    // Only where no solid thing was drawn: the depth there is still the cleared far value.
    gl_.DepthFunc(GL_LEQUAL);
    // Left off on return: blended items want it off as well, and draw turns it on again at the
    // end.
    gl_.DepthMask(GL_FALSE);
    gl_.BindVertexArray(emptyVao_);
    gl_.DrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    gl_.DepthFunc(GL_LESS);
}

void ScenePass::draw(const ViewParams& view, const SkyParams& sky, std::span<const LightParams> lights,
                     const VisibleSet& visible, RenderStats& stats) {
    // Sky mode leaves the old colours, as solid things and the sky paint over them. DepthOnly
    // keeps them on purpose visible, so this view lies over what was drawn before.
    switch (view.clearMode) {
        case ClearMode::Sky:
        case ClearMode::DepthOnly:
            gl_.Clear(GL_DEPTH_BUFFER_BIT);
            break;
        case ClearMode::SolidColor:
            gl_.ClearColor(view.clearColor.r, view.clearColor.g, view.clearColor.b, 1.0f);
            gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
    }
    gl_.Enable(GL_DEPTH_TEST);
    gl_.DepthFunc(GL_LESS);
    gl_.DepthMask(GL_TRUE);
    gl_.Enable(GL_CULL_FACE);
    gl_.Disable(GL_BLEND);

    uploadInstances(visible);
    gl_.UseProgram(scene_.id());
    setSceneUniforms(view, sky, lights);
    bool skyDrawn = view.clearMode != ClearMode::Sky;
    bool first = true;
    Shading current = Shading::Lit;
    for (const DrawItem& item : visible.items()) {
        Shading shading = item.batch->shading;
        bool blended = shading == Shading::Transparent || shading == Shading::Additive;
        if (blended && !skyDrawn) {
            drawSky(view, sky, stats);
            // drawSky switched programs. The scene's uniforms are stored in its program, so they
            // need not be sent again.
            gl_.UseProgram(scene_.id());
            skyDrawn = true;
            first = true;
        }
        if (first || shading != current) beginShading(shading);
        first = false;
        current = shading;
        drawItem(item, stats);
    }
    if (!skyDrawn) drawSky(view, sky, stats);
    gl_.Disable(GL_BLEND);
    // Clear obeys the depth mask, and the next view clears before it sets the mask, so depth
    // writes must be back on here.
    gl_.DepthMask(GL_TRUE);
    gl_.BindVertexArray(0);
}

void ScenePass::releaseUnused() {
    std::erase_if(meshes_, [this](const auto& item) {
        const GpuMesh& m = item.second;
        // A count of 1 means the cache is the last holder. Erasing the entry then frees the Mesh
        // too.
        if (m.mesh.use_count() > 1) return false;
        gl_.DeleteVertexArrays(1, &m.vao);
        gl_.DeleteBuffers(1, &m.vertexBuffer);
        gl_.DeleteBuffers(1, &m.indexBuffer);
        return true;
    });
}

}  // namespace engine::gl
