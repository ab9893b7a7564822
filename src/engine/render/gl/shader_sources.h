#pragma once
// GLSL shared by OpenGL ES 3.0 and desktop GL 3.3 (no #version line here).
// The light arrays hold kMaxLights (render_backend.h) entries.

namespace engine::gl {

// Meshes: instanced placement and colour, sky and ground light, a few lights, fog.
extern const char* const kSceneVertexShader;
extern const char* const kSceneFragmentShader;
// The sky gradient, a full-screen triangle behind everything.
extern const char* const kSkyVertexShader;
extern const char* const kSkyFragmentShader;
// Interface quads: plain, textured (pictures, glyphs) or a round disc.
extern const char* const kInterfaceVertexShader;
extern const char* const kInterfaceFragmentShader;

}  // namespace engine::gl
