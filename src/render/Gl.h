#pragma once
// The one way render code reaches OpenGL: the generated loader's declarations on the desktop,
// the browser's OpenGL ES 3.0 (WebGL 2) in the web build.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <glad/gl.h>
#endif
