#pragma once
// The GL entry points of the target: desktop OpenGL 3.3 core through libepoxy, WebGL2 (OpenGL
// ES 3.0) in the browser. The renderer keeps to what both have.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace render {

// The first lines of every shader: its language version and, for ES, default precisions.
inline constexpr const char* kShaderPreamble =
#ifdef __EMSCRIPTEN__
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2D;\n"
    "precision highp sampler2DShadow;\n";
#else
    "#version 330 core\n";
#endif

}  // namespace render
