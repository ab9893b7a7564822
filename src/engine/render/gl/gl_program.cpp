/*
 * Compiles a vertex and a fragment shader, links them into a program and reports failures as text
 * naming the shaders. A failing build deletes the GL objects it made before it returns. A program
 * that links stays alive until release() is called with the function table.
 */
#include "engine/render/gl/gl_program.h"

#include <fmt/format.h>

namespace engine::gl {

namespace {

const char* header(GlDialect dialect) {
    return dialect == GlDialect::Es3 ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                     : "#version 330 core\n";
}

GLuint compile(const Functions& gl, GlDialect dialect, GLenum stage, const char* source, std::string& log) {
    GLuint shader = gl.CreateShader(stage);
    // GLSL wants #version ahead of other code, so the header goes in as the first of two strings.
    // The null lengths below mean both are zero-terminated.
    const char* parts[] = {header(dialect), source};
    gl.ShaderSource(shader, 2, parts, nullptr);
    gl.CompileShader(shader);
    GLint ok = GL_FALSE;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    // A log longer than this buffer is cut to fit.
    char text[2048] = {};
    gl.GetShaderInfoLog(shader, sizeof text, nullptr, text);
    log = text;
    gl.DeleteShader(shader);
    return 0;
}

}  // namespace

bool Program::build(const Functions& gl, GlDialect dialect, const char* name, const char* vertexSource,
                    const char* fragmentSource, std::string& error) {
    std::string log;
    GLuint vs = compile(gl, dialect, GL_VERTEX_SHADER, vertexSource, log);
    if (!vs) {
        error = fmt::format("the {} vertex shader does not compile: {}", name, log);
        return false;
    }
    GLuint fs = compile(gl, dialect, GL_FRAGMENT_SHADER, fragmentSource, log);
    if (!fs) {
        gl.DeleteShader(vs);
        error = fmt::format("the {} fragment shader does not compile: {}", name, log);
        return false;
    }
    id_ = gl.CreateProgram();
    gl.AttachShader(id_, vs);
    gl.AttachShader(id_, fs);
    gl.LinkProgram(id_);
    // Attached shaders are only marked for deletion here and go away with the program, so this
    // holds whether or not linking worked.
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint ok = GL_FALSE;
    gl.GetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok) return true;
    char text[2048] = {};
    gl.GetProgramInfoLog(id_, sizeof text, nullptr, text);
    error = fmt::format("the {} shaders do not link: {}", name, text);
    release(gl);
    return false;
}

void Program::release(const Functions& gl) {
    if (id_) gl.DeleteProgram(id_);
    // Zeroing the id makes a repeated release() do nothing.
    id_ = 0;
}

}  // namespace engine::gl
