#pragma once
// The one way render code reaches OpenGL: the generated loader's declarations.

#include <glad/gl.h>
