/*
 * Asks GLX two things about a GLFW window: whether its driver reports the back buffer's age, and
 * what that age is now. All three functions start from the GLX drawable, which is None for a
 * window whose context is not GLX. They keep no state of their own.
 */
#if CREASE_HAS_WINDOW

#include "app/GlxBuffer.h"

#include <GL/glx.h>
#include <GLFW/glfw3.h>
#define GLFW_EXPOSE_NATIVE_X11
#define GLFW_EXPOSE_NATIVE_GLX
#include <GLFW/glfw3native.h>

#include <cstring>
#include <string_view>

#ifndef GLX_BACK_BUFFER_AGE_EXT
#define GLX_BACK_BUFFER_AGE_EXT 0x20F4
#endif

namespace crease::glx {

bool IsGlxWindow(GLFWwindow* window) {
  return glfwGetGLXWindow(window) != None;
}

// Needs an X11 display and a GLX window before it asks for the extension list, which belongs to
// the default screen.
bool HasBufferAge(GLFWwindow* window) {
  Display* display = glfwGetX11Display();
  if (display == nullptr || !IsGlxWindow(window)) {
    return false;
  }
  const char* extensions = glXQueryExtensionsString(display, DefaultScreen(display));
  if (extensions == nullptr) {
    return false;
  }
  // A whole name in the space-separated list, not a prefix of a longer one.
  constexpr std::string_view kName = "GLX_EXT_buffer_age";
  for (std::string_view rest = extensions; !rest.empty();) {
    const std::size_t end = rest.find(' ');
    if (rest.substr(0, end) == kName) {
      return true;
    }
    // The last name has no space after it, so the rest becomes empty and the loop ends.
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
  }
  return false;
}

int BackBufferAge(GLFWwindow* window) {
  Display* display = glfwGetX11Display();
  const GLXWindow drawable = glfwGetGLXWindow(window);
  if (display == nullptr || drawable == None) {
    return 0;
  }
  // Starts at 0, so a query that writes nothing reads as an undefined picture.
  unsigned int age = 0;
  glXQueryDrawable(display, drawable, GLX_BACK_BUFFER_AGE_EXT, &age);
  return static_cast<int>(age);
}

}  // namespace crease::glx

#endif  // CREASE_HAS_WINDOW
