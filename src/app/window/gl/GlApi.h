#pragma once
// The OpenGL entry points of this target: OpenGL 3.3 core on the desktop, linked directly from
// the system's GL library, and OpenGL ES 3.0 (WebGL 2) in the browser. Shaders are written once
// in the language both share; each target puts its own header in front of them.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
#endif

namespace crank::app::gl {

#ifdef __EMSCRIPTEN__
inline constexpr bool kEmbedded = true;
inline constexpr const char* kShadingVersion = "#version 300 es";
// ES has no default precision for floats in fragment shaders, nor for shadow samplers at all.
inline constexpr const char* kShaderHeader =
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
#else
inline constexpr bool kEmbedded = false;
inline constexpr const char* kShadingVersion = "#version 330 core";
inline constexpr const char* kShaderHeader = "#version 330 core\n";
#endif

// Points take their size from the vertex shader: a switch on the desktop, always so in ES.
inline void programPointSize(bool on) {
#ifdef GL_PROGRAM_POINT_SIZE
  on ? glEnable(GL_PROGRAM_POINT_SIZE) : glDisable(GL_PROGRAM_POINT_SIZE);
#else
  (void)on;
#endif
}

// Hands what is queued so far to the renderer, so that a software one paints it while the
// frame goes on. In the browser each flush is a trip to the GPU process, and the page hands
// the frame over at its end anyway.
inline void flushEarly() {
  if (!kEmbedded) glFlush();
}

// glClearDepth takes a double on the desktop; ES has only the float one.
inline void clearDepth(float depth) {
#ifdef __EMSCRIPTEN__
  glClearDepthf(depth);
#else
  glClearDepth(depth);
#endif
}

}  // namespace crank::app::gl
