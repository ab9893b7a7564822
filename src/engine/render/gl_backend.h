#pragma once
// Making the OpenGL back end. The platform owns the context and tells which
// kind it is; functions are looked up through its loader, so nothing links
// against a GL library and phones and desktops share one binary path.

#include "engine/render/render_backend.h"

#include <memory>
#include <string>

namespace engine {

// OpenGL ES 3.0 (phones, Mesa's ES), or desktop GL 3.3 core where ES is missing:
// the same shaders with another #version line.
enum class GlDialect { Es3, Desktop33 };

using GlProcLoader = void* (*)(const char* name);

// Needs the context current on this thread. Null (and `error` says why) when
// a function is missing or a shader does not build.
std::unique_ptr<RenderBackend> makeGlRenderBackend(GlProcLoader loader, GlDialect dialect, std::string& error);

}  // namespace engine
