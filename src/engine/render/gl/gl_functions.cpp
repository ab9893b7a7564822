/*
 * Fills the function table by expanding DH_GL_FUNCTIONS into one lookup per entry, stopping at the
 * first that comes back null; the entries after it are not looked up.
 */
#include "engine/render/gl/gl_functions.h"

namespace engine::gl {

bool Functions::load(GlProcLoader loader, std::string& error) {
#define DH_GL_LOAD(name)                                         \
    name = reinterpret_cast<decltype(name)>(loader("gl" #name)); \
    if (!name) {                                                 \
        error = "the OpenGL function gl" #name " is missing";    \
        return false;                                            \
    }
    DH_GL_FUNCTIONS(DH_GL_LOAD)
#undef DH_GL_LOAD
    return true;
}

}  // namespace engine::gl
