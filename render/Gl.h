// The OpenGL ES 3.0 entry points, and small helpers shared by the renderer's passes. Only the
// calls of the ES 3.0 subset are used, so the same code maps onto WebGL2.
#pragma once

#include <GLES3/gl3.h>

#include <string>

namespace crease::render {

// Compiles and links a program from GLSL ES 3.00 sources. Returns 0 and sets `error` on failure.
GLuint LinkProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

}  // namespace crease::render
