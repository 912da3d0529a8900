#pragma once
// The one way render code reaches OpenGL: the generated loader's declarations on the desktop,
// the browser's WebGL 2 (OpenGL ES 3.0) in the browser build. Render code keeps to the calls
// and formats both have.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <glad/gl.h>
#endif
