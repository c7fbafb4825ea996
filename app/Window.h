// The game's window: GLFW with an OpenGL ES 3.0 context (the platform's own context API first,
// then EGL), resizable, 1280x720 to begin with unless asked otherwise, F11 for fullscreen. Pointer positions
// are turned into canvas coordinates here, HiDPI included, and handed to WindowInput with the keys; the wall
// clock is read here and nowhere below.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/WindowInput.h"

struct GLFWwindow;

namespace crease {

class Window {
 public:
  // Opens the window and makes its context current; null with `error` set when there is no
  // display or no OpenGL ES 3 context.
  static std::unique_ptr<Window> Open(int width, int height, std::string& error);
  static std::unique_ptr<Window> Open(std::string& error) { return Open(1280, 720, error); }
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Events go to `input` from now on (null: dropped).
  void SetInput(WindowInput* input) { input_ = input; }
  // Handles pending events; Wait blocks until one comes, Wake() arrives or `seconds` pass.
  void Poll();
  void Wait(double seconds);
  // Safe from any thread: makes a Wait return.
  static void Wake();

  bool closeRequested() const;
  void Swap();
  void SetVsync(bool on);
  void ToggleFullscreen();
  // The window needs drawing again (shown, uncovered or resized) though nothing ran.
  bool TakeDamage();

  // Whether the back buffer can keep the last frame through a swap (it then also has a depth and
  // a stencil buffer, for drawing straight into it), and how that is known.
  enum class Keeping {
    No,            // never trusted to
    AsItsAgeSays,  // the driver tells the buffer's age each frame
    Always,        // a software rasteriser's swap copies it out and leaves it as it was
  };
  bool canKeepItsPicture() const { return keeping_ != Keeping::No; }
  // How many frames ago the back buffer's picture was drawn: 1 when it holds the last frame, 0
  // when what it holds is unknown.
  int backBufferAge() const;
  // For the renderer drawing straight into the window: whether the back buffer holds the last
  // frame now. Null when it cannot keep its picture.
  std::function<bool()> LastFrameCheck() const;
  int framebufferWidth() const;
  int framebufferHeight() const;
  // Seconds on a steady clock, for the frame step.
  static double Now();

 private:
  Window(GLFWwindow* window, Keeping keeping) : window_(window), keeping_(keeping) {}
  static Window* From(GLFWwindow* w);
  Vec2 CanvasPoint(double windowX, double windowY) const;
  static void OnMouseButton(GLFWwindow* w, int button, int action, int mods);
  static void OnCursor(GLFWwindow* w, double x, double y);
  static void OnCursorEnter(GLFWwindow* w, int entered);
  static void OnKey(GLFWwindow* w, int key, int scancode, int action, int mods);
  static void OnChar(GLFWwindow* w, unsigned int codepoint);
  static void OnDamage(GLFWwindow* w);
  static void OnFramebufferSize(GLFWwindow* w, int width, int height);

  GLFWwindow* window_;
  Keeping keeping_;
  bool swapped_ = false;
  WindowInput* input_ = nullptr;
  bool damaged_ = true;
  // The windowed placement to come back to from fullscreen.
  int savedX_ = 0, savedY_ = 0, savedWidth_ = 1280, savedHeight_ = 720;
};

}  // namespace crease
