// What GLX says of a window's back buffer. Apart from the window's own code because GLX's header
// brings desktop GL's declarations, which clash with OpenGL ES's.
#pragma once

struct GLFWwindow;

namespace crease::glx {

// Whether the window's context is a GLX one (not EGL).
bool IsGlxWindow(GLFWwindow* window);
// Whether the driver reports the back buffer's age (GLX_EXT_buffer_age).
bool HasBufferAge(GLFWwindow* window);
// How many frames ago the back buffer's picture was drawn; 0 when it is undefined.
int BackBufferAge(GLFWwindow* window);

}  // namespace crease::glx
