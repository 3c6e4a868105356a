#pragma once
// The OpenGL entry points of the GL backend: libepoxy's loader on the desktop (OpenGL 3.3 core),
// the browser's WebGL 2 (OpenGL ES 3.0) on the web. Included by the backend's sources only.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace eng::gl {

// The context's version as major*10+minor; WebGL 2 is always ES 3.0, which the shaders' ES
// dialect targets.
inline int contextVersion() {
#ifdef __EMSCRIPTEN__
  return 30;
#else
  return epoxy_gl_version();
#endif
}

// The version the backend needs of this kind of context.
constexpr int kNeededVersion =
#ifdef __EMSCRIPTEN__
    30;
#else
    33;
#endif

}  // namespace eng::gl
