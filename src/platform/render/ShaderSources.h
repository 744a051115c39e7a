#pragma once
// The renderer's GLSL, one source for desktop OpenGL 3.3 core and OpenGL ES 3.0: only the header
// differs (version line and precisions), chosen when the context is known. Lit meshes compile one
// program per surface kind (a `SURFACE` define), so each pays only for its own detail; only cutout
// programs (`CUTOUT`) may drop fragments, so the others keep the early depth test; and only surfaces
// that point lights reach (`LAMPS`) or the sun's shadows fall on (`SHADOWS`) pay for them (where
// pixels are shaded in software, code costs even in a branch not taken).
// Internal to the render module.
#include <string>

#include "platform/render/SurfaceKind.h"

namespace eng::render::shaders {

// "#version 330 core" or "#version 300 es" with the precisions ES needs.
std::string header(bool es);

// The per-frame values every scene program reads, as a std140 uniform block named "Frame".
// Mirrored by FrameBlock in GlRenderer.cpp: only vec4 and mat4 members, so the layouts agree.
extern const char* const kFrameBlock;

// Programs: the vertex and the fragment body of each (without header or defines).
struct Source {
    const char* vertex;
    const char* fragment;
};
Source mesh();    // lit or unlit meshes; defines LIT, SURFACE, CUTOUT, LAMPS and SHADOWS
Source shadow();  // depth of shadow casters; defines CUTOUT
Source sky();     // the sky gradient, the sun or moon and stars
Source sprite();  // overlay, particles, lines and trails

// The full text of one stage: header, defines, the frame block where the body uses it, body.
std::string assemble(bool es, const char* body, bool lit, SurfaceKind surface, bool cutout, bool frame,
                     bool lamps = false, bool shadows = false);

}  // namespace eng::render::shaders
