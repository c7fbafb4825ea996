// The game's window: GLFW with an OpenGL ES 3.0 context (the platform's own context API first,
// then EGL), resizable, 1280x720 to begin with unless asked otherwise, F11 for fullscreen. Pointer positions
// are turned into canvas coordinates here, HiDPI included, and handed to WindowInput with the keys; the wall
// clock is read here and nowhere below.
#pragma once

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

  int framebufferWidth() const;
  int framebufferHeight() const;
  // Seconds on a steady clock, for the frame step.
  static double Now();

 private:
  explicit Window(GLFWwindow* window) : window_(window) {}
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
  WindowInput* input_ = nullptr;
  bool damaged_ = true;
  // The windowed placement to come back to from fullscreen.
  int savedX_ = 0, savedY_ = 0, savedWidth_ = 1280, savedHeight_ = 720;
};

}  // namespace crease
