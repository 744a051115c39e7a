/*
 * Resolves the function table entry by entry from the current SDL GL context, stopping at the
 * first null pointer and, if missing is not null, storing that function's name there.
 */
#include "platform/render/Gl.h"

#include <SDL.h>

namespace eng::render::gl {

bool load(Functions& f, const char** missing) {
#define ENG_GL_LOAD(type, name)                                         \
    f.name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name)); \
    if (!f.name) {                                                      \
        if (missing) *missing = "gl" #name;                             \
        return false;                                                   \
    }
    ENG_GL_FUNCTIONS(ENG_GL_LOAD)
#undef ENG_GL_LOAD
    return true;
}

}  // namespace eng::render::gl
