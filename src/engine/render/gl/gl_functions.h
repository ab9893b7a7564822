#pragma once
// The OpenGL entry points the back end uses, looked up at start through the
// platform's loader. Calls read gl.DrawArrays(...) and so on.

#include "engine/render/gl_backend.h"

#include <GLES3/gl3.h>

#include <string>

namespace engine::gl {

// clang-format off
#define DH_GL_FUNCTIONS(X) \
    X(ActiveTexture) \
    X(AttachShader) \
    X(BindBuffer) \
    X(BindTexture) \
    X(BindVertexArray) \
    X(BlendFuncSeparate) \
    X(BufferData) \
    X(BufferSubData) \
    X(Clear) \
    X(ClearColor) \
    X(CompileShader) \
    X(CreateProgram) \
    X(CreateShader) \
    X(CullFace) \
    X(DeleteBuffers) \
    X(DeleteProgram) \
    X(DeleteShader) \
    X(DeleteTextures) \
    X(DeleteVertexArrays) \
    X(DepthFunc) \
    X(DepthMask) \
    X(Disable) \
    X(DrawArrays) \
    X(DrawElements) \
    X(DrawElementsInstanced) \
    X(Enable) \
    X(EnableVertexAttribArray) \
    X(FrontFace) \
    X(GenBuffers) \
    X(GenTextures) \
    X(GenVertexArrays) \
    X(GenerateMipmap) \
    X(GetError) \
    X(GetProgramInfoLog) \
    X(GetProgramiv) \
    X(GetShaderInfoLog) \
    X(GetShaderiv) \
    X(GetString) \
    X(GetUniformLocation) \
    X(LinkProgram) \
    X(PixelStorei) \
    X(ReadPixels) \
    X(ShaderSource) \
    X(TexImage2D) \
    X(TexParameteri) \
    X(Uniform1i) \
    X(Uniform2f) \
    X(Uniform3f) \
    X(Uniform4fv) \
    X(UniformMatrix4fv) \
    X(UseProgram) \
    X(VertexAttribDivisor) \
    X(VertexAttribPointer) \
    X(Viewport)
// clang-format on

struct Functions {
#define DH_GL_MEMBER(name) decltype(&::gl##name) name = nullptr;
    DH_GL_FUNCTIONS(DH_GL_MEMBER)
#undef DH_GL_MEMBER

    // False, naming the first missing function in `error`, when one is absent.
    bool load(GlProcLoader loader, std::string& error);
};

}  // namespace engine::gl
