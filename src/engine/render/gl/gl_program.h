#pragma once
// A linked shader program. Sources carry no #version line: the dialect's is
// put in front, so one source serves OpenGL ES 3.0 and desktop GL 3.3.

#include "engine/render/gl/gl_functions.h"

#include <string>

namespace engine::gl {

class Program {
public:
    Program() = default;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // False with the compiler's or linker's log in `error`.
    bool build(const Functions& gl, GlDialect dialect, const char* name, const char* vertexSource,
               const char* fragmentSource, std::string& error);
    void release(const Functions& gl);

    GLuint id() const { return id_; }
    GLint uniform(const Functions& gl, const char* name) const { return gl.GetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

}  // namespace engine::gl
