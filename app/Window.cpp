/*
 * Opens a GLFW window with an OpenGL ES 3 context and turns GLFW's callbacks into calls on a
 * WindowInput. Open starts GLFW, gets a context, works out whether the back buffer survives a swap
 * and only then registers the callbacks; the destructor shuts GLFW down again. The callbacks are
 * static and find their Window through GLFW's user pointer, running on the caller's thread while
 * Poll or Wait handles events. Mouse positions pass through CanvasPoint on the way, while a resize
 * or an uncovering only sets a flag that TakeDamage collects.
 */
#if CREASE_HAS_WINDOW

#include "app/Window.h"

#include <GLES3/gl3.h>
#include <GLFW/glfw3.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/GlxBuffer.h"
#include "engine/Log.h"
#include "render/CanvasViewport.h"

namespace crease {

namespace {

// Filled by the error callback and read by Open. Success does not clear it, so it means something
// only right after a GLFW call has failed.
std::string& LastGlfwError() {
  static std::string message;
  return message;
}

extern "C" void OnGlfwError(int code, const char* description) {
  LastGlfwError() = description != nullptr ? description : "error " + std::to_string(code);
}

// Starts from the default hints because GLFW keeps hints between calls, so nothing carries over
// from one attempt to the next. On failure it returns null and the reason is in LastGlfwError().
GLFWwindow* TryCreate(int contextApi, int width, int height) {
  glfwDefaultWindowHints();
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_CREATION_API, contextApi);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
  glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
  // A depth and a stencil buffer, for drawing straight into the window where its buffer keeps
  // the picture through a swap (elsewhere the renderer draws into a target of its own).
  glfwWindowHint(GLFW_DEPTH_BITS, 24);
  // GLFW treats buffer depths as wishes, not demands: creation can succeed with fewer bits, which
  // is why PictureKeeping reads back what was granted.
  glfwWindowHint(GLFW_STENCIL_BITS, 8);
  // No multisampling: the UI smooths its own edges in the shader, and a software rasteriser
  // (a virtual display) pays for every sample.
  glfwWindowHint(GLFW_SAMPLES, 0);
  return glfwCreateWindow(width, height, "Crease", nullptr, nullptr);
}

// A software rasteriser's GLX swap copies its back buffer to the window and leaves it as it was;
// its GLX reports no buffer age, so that is checked once: a colour cleared and swapped is still
// there after the swap. Other drivers without a buffer age are not trusted to keep it.
bool SoftwareBufferKeepsItsPicture(GLFWwindow* w) {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (name == nullptr ||
      (std::strstr(name, "llvmpipe") == nullptr && std::strstr(name, "softpipe") == nullptr)) {
    return false;
  }
  constexpr std::uint8_t kProbe[3] = {12, 34, 56};
  // Framebuffer 0 is the window's own, so the clear, the swap and the read below all concern the
  // same buffer.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glClearColor(kProbe[0] / 255.0f, kProbe[1] / 255.0f, kProbe[2] / 255.0f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glfwSwapBuffers(w);
  std::uint8_t pixel[4] = {};
  glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  // One step of rounding is allowed per channel. A 5-bit red would store 12 as 1 of 31, read back
  // as about 8, and fail.
  return std::abs(pixel[0] - kProbe[0]) <= 1 && std::abs(pixel[1] - kProbe[1]) <= 1 &&
         std::abs(pixel[2] - kProbe[2]) <= 1;
}

// How the window's back buffer keeps the last frame through a swap, if it does.
Window::Keeping PictureKeeping(GLFWwindow* w) {
  GLint depthBits = 0, stencilBits = 0;
  glGetIntegerv(GL_DEPTH_BITS, &depthBits);
  glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
  // 24 depth bits were asked for, but 16 are enough to draw with. These tests come first so that
  // the probe, which shows its colour for one swap, runs only when its answer matters.
  if (depthBits < 16 || stencilBits < 8 || !glx::IsGlxWindow(w)) {
    return Window::Keeping::No;
  }
  if (glx::HasBufferAge(w)) {
    return Window::Keeping::AsItsAgeSays;
  }
  return SoftwareBufferKeepsItsPicture(w) ? Window::Keeping::Always : Window::Keeping::No;
}

// Returns false and leaves `out` alone for keys the UI has no use for. Letters and digits end
// there too, since text arrives through OnChar.
bool MapKey(int glfwKey, crease::Key& out) {
  switch (glfwKey) {
    case GLFW_KEY_SPACE:
      out = crease::Key::Space;
      return true;
    case GLFW_KEY_ENTER:
    case GLFW_KEY_KP_ENTER:
      out = crease::Key::Enter;
      return true;
    case GLFW_KEY_TAB:
      out = crease::Key::Tab;
      return true;
    case GLFW_KEY_LEFT:
      out = crease::Key::Left;
      return true;
    case GLFW_KEY_RIGHT:
      out = crease::Key::Right;
      return true;
    case GLFW_KEY_UP:
      out = crease::Key::Up;
      return true;
    case GLFW_KEY_DOWN:
      out = crease::Key::Down;
      return true;
    case GLFW_KEY_ESCAPE:
      out = crease::Key::Escape;
      return true;
    case GLFW_KEY_BACKSPACE:
      out = crease::Key::Backspace;
      return true;
    default:
      return false;
  }
}

}  // namespace

std::unique_ptr<Window> Window::Open(int width, int height, std::string& error) {
  glfwSetErrorCallback(OnGlfwError);
  if (glfwInit() == GLFW_FALSE) {
    error =
        "cannot open a window (" + LastGlfwError() + "); set DISPLAY to a running display, or use --headless";
    return nullptr;
  }
  GLFWwindow* w = TryCreate(GLFW_NATIVE_CONTEXT_API, width, height);
  if (w == nullptr) {
    // Copied now, because a failing EGL attempt overwrites the stored message and the final error
    // quotes both.
    const std::string native = LastGlfwError();
    w = TryCreate(GLFW_EGL_CONTEXT_API, width, height);
    if (w == nullptr) {
      error = "cannot create an OpenGL ES 3.0 context (" + native + "; with EGL: " + LastGlfwError() + ")";
      glfwTerminate();
      return nullptr;
    }
  }
  // glGetString answers only for a current context, so this comes before the version check.
  glfwMakeContextCurrent(w);
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  int major = 0;
  // "OpenGL ES 3.2" yields major 3 and passes; a desktop string such as "4.6.0" does not match the
  // pattern and is refused.
  if (version == nullptr || std::sscanf(version, "OpenGL ES %d", &major) != 1 || major < 3) {
    error = std::string("the OpenGL ES context is older than 3.0 (") + (version ? version : "unknown") + ")";
    glfwDestroyWindow(w);
    glfwTerminate();
    return nullptr;
  }
  Log("window: ", version, " on ", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

  // From here the Window owns the handle and its destructor does the cleanup that the failure
  // paths above do by hand.
  std::unique_ptr<Window> window(new Window(w, PictureKeeping(w)));
  // Set before the callbacks, which look it up. Moving the unique_ptr later leaves the object's
  // address, and so this pointer, valid.
  glfwSetWindowUserPointer(w, window.get());
  glfwSetMouseButtonCallback(w, OnMouseButton);
  glfwSetCursorPosCallback(w, OnCursor);
  glfwSetCursorEnterCallback(w, OnCursorEnter);
  glfwSetKeyCallback(w, OnKey);
  glfwSetCharCallback(w, OnChar);
  glfwSetWindowRefreshCallback(w, OnDamage);
  glfwSetFramebufferSizeCallback(w, OnFramebufferSize);
  glfwSwapInterval(1);
  return window;
}

// The GL context goes with the window, so GL objects must be released earlier. glfwTerminate ends
// the whole library, not just this window.
Window::~Window() {
  glfwDestroyWindow(window_);
  glfwTerminate();
}

Window* Window::From(GLFWwindow* w) {
  return static_cast<Window*>(glfwGetWindowUserPointer(w));
}

void Window::Poll() {
  glfwPollEvents();
}

void Window::Wait(double seconds) {
  glfwWaitEventsTimeout(seconds);
}

void Window::Wake() {
  glfwPostEmptyEvent();
}

bool Window::closeRequested() const {
  return glfwWindowShouldClose(window_) == GLFW_TRUE;
}

void Window::Swap() {
  glfwSwapBuffers(window_);
  // Until the first Swap a kept buffer holds no frame of the game, perhaps just the probe colour,
  // so backBufferAge reports 0.
  swapped_ = true;
}

std::function<bool()> Window::LastFrameCheck() const {
  if (!canKeepItsPicture()) {
    return nullptr;
  }
  // The check runs when called, not now, and holds `this`, so it must not outlive the Window. An
  // age of 2, as when two buffers take turns, gives false.
  return [this] { return backBufferAge() == 1; };
}

int Window::backBufferAge() const {
  switch (keeping_) {
    case Keeping::AsItsAgeSays:
      return glx::BackBufferAge(window_);
    case Keeping::Always:
      return swapped_ ? 1 : 0;
    case Keeping::No:
      break;
  }
  return 0;
}

void Window::SetVsync(bool on) {
  glfwSwapInterval(on ? 1 : 0);
}

// Reading clears the flag, so several refreshes between two calls count as one. It starts out
// true, so the first call reports damage.
bool Window::TakeDamage() {
  const bool d = damaged_;
  damaged_ = false;
  return d;
}

int Window::framebufferWidth() const {
  int w = 0, h = 0;
  glfwGetFramebufferSize(window_, &w, &h);
  return w;
}

int Window::framebufferHeight() const {
  int w = 0, h = 0;
  glfwGetFramebufferSize(window_, &w, &h);
  return h;
}

double Window::Now() {
  using Clock = std::chrono::steady_clock;
  // The clock's starting point is arbitrary; only differences between two readings mean anything.
  return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

void Window::ToggleFullscreen() {
  // A window has a monitor only while fullscreen, so this branch is the way back.
  if (GLFWmonitor* current = glfwGetWindowMonitor(window_)) {
    (void)current;
    glfwSetWindowMonitor(window_, nullptr, savedX_, savedY_, savedWidth_, savedHeight_, GLFW_DONT_CARE);
    return;
  }
  GLFWmonitor* monitor = glfwGetPrimaryMonitor();
  const GLFWvidmode* mode = monitor != nullptr ? glfwGetVideoMode(monitor) : nullptr;
  if (mode == nullptr) {
    return;
  }
  // Saved before the switch, since afterwards these calls would report the fullscreen placement.
  glfwGetWindowPos(window_, &savedX_, &savedY_);
  glfwGetWindowSize(window_, &savedWidth_, &savedHeight_);
  glfwSetWindowMonitor(window_, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
}

Vec2 Window::CanvasPoint(double windowX, double windowY) const {
  // The cursor comes in window units; HiDPI framebuffers have more pixels than that.
  int ww = 0, wh = 0, fw = 0, fh = 0;
  glfwGetWindowSize(window_, &ww, &wh);
  glfwGetFramebufferSize(window_, &fw, &fh);
  // With a 1280-wide window and a 2560-wide framebuffer the scale is 2, so cursor x 640 becomes
  // pixel 1280. A zero-sized window gets 1 instead of a division by zero.
  const double sx = ww > 0 ? static_cast<double>(fw) / ww : 1;
  const double sy = wh > 0 ? static_cast<double>(fh) / wh : 1;
  const auto viewport = render::CanvasViewport::Fit(fw, fh);
  return viewport.ToCanvas(static_cast<float>(windowX * sx), static_cast<float>(windowY * sy), fh);
}

void Window::OnMouseButton(GLFWwindow* w, int button, int action, int /*mods*/) {
  Window* self = From(w);
  if (self == nullptr || self->input_ == nullptr || button != GLFW_MOUSE_BUTTON_LEFT) {
    return;
  }
  double x = 0, y = 0;
  // GLFW's button callback carries no position, so it is asked for here.
  glfwGetCursorPos(w, &x, &y);
  const Vec2 p = self->CanvasPoint(x, y);
  if (action == GLFW_PRESS) {
    self->input_->PointerDown(p);
  } else if (action == GLFW_RELEASE) {
    self->input_->PointerUp(p);
  }
}

void Window::OnCursor(GLFWwindow* w, double x, double y) {
  if (Window* self = From(w); self != nullptr && self->input_ != nullptr) {
    self->input_->PointerMove(self->CanvasPoint(x, y));
  }
}

void Window::OnCursorEnter(GLFWwindow* w, int entered) {
  // Only leaving is passed on; the next OnCursor brings the pointer back.
  if (Window* self = From(w); self != nullptr && self->input_ != nullptr && entered == GLFW_FALSE) {
    self->input_->PointerLeave();
  }
}

void Window::OnKey(GLFWwindow* w, int key, int /*scancode*/, int action, int mods) {
  Window* self = From(w);
  if (self == nullptr || action == GLFW_RELEASE) {
    return;
  }
  // Needs a real press, so holding F11 does not flip back and forth. Other keys also pass on their
  // auto-repeat, as only releases are dropped above.
  if (key == GLFW_KEY_F11 && action == GLFW_PRESS) {
    self->ToggleFullscreen();
    return;
  }
  crease::Key k{};
  if (self->input_ != nullptr && MapKey(key, k)) {
    self->input_->KeyDown(k, (mods & GLFW_MOD_SHIFT) != 0);
  }
}

void Window::OnChar(GLFWwindow* w, unsigned int codepoint) {
  if (Window* self = From(w); self != nullptr && self->input_ != nullptr) {
    self->input_->Character(static_cast<char32_t>(codepoint));
  }
}

void Window::OnDamage(GLFWwindow* w) {
  if (Window* self = From(w)) {
    // Only noted here, in the middle of event handling; drawing is left to whoever calls
    // TakeDamage.
    self->damaged_ = true;
  }
}

// The new size is ignored because framebufferWidth and framebufferHeight ask GLFW afresh each
// time.
void Window::OnFramebufferSize(GLFWwindow* w, int, int) {
  OnDamage(w);
}

}  // namespace crease

#endif  // CREASE_HAS_WINDOW
