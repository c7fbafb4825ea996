// Playing in a browser tab: the page's canvas in place of the window, the browser's animation
// frames in place of the loop. The page (index.html) handles the pointer, touch and keys itself
// and hands them here in the canvas's own CSS pixels; the same WindowInput as the desktop's turns
// them into the UI's input. The automation driver is a JavaScript function, Module.creaseDrive.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "app/Driver.h"
#include "app/WindowInput.h"
#include "app/WindowLoop.h"
#include "app/web/PageCalls.h"
#include "engine/Log.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiInput.h"
#include "render/CanvasViewport.h"
#include "render/OpenAlAudio.h"
#include "render/Renderer.h"

namespace crease {

namespace {

constexpr double kLongestStep = 0.1;  // a tab brought back after a while is not one huge step

// The page's canvas, sized to its CSS box at the device's pixel density.
class PageCanvas {
 public:
  bool Open(std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;
    attributes.depth = true;
    attributes.antialias = false;  // the UI smooths its own edges, as on the desktop
    attributes.preserveDrawingBuffer = false;
    context_ = emscripten_webgl_create_context("#canvas", &attributes);
    if (context_ <= 0) {
      error = "this browser has no WebGL 2";
      return false;
    }
    emscripten_webgl_make_context_current(context_);
    Fit();
    return true;
  }

  // Follows the CSS box (a rotation, a resize, a zoom) before each frame.
  void Fit() {
    const double cssWidth = crease_page_css_width();
    const double cssHeight = crease_page_css_height();
    const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, 4.0);
    cssWidth_ = cssWidth;
    cssHeight_ = cssHeight;
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    if (width != width_ || height != height_) {
      emscripten_set_canvas_element_size("#canvas", width, height);
      width_ = width;
      height_ = height;
    }
  }

  // A point in the canvas's CSS pixels (from its top-left) on the reference canvas.
  Vec2 CanvasPoint(double cssX, double cssY) const {
    const double sx = cssWidth_ > 0 ? width_ / cssWidth_ : 1;
    const double sy = cssHeight_ > 0 ? height_ / cssHeight_ : 1;
    return render::CanvasViewport::Fit(width_, height_)
        .ToCanvas(static_cast<float>(cssX * sx), static_cast<float>(cssY * sy), height_);
  }

  int width() const { return width_; }
  int height() const { return height_; }

 private:
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
  double cssWidth_ = 1, cssHeight_ = 1;
  int width_ = 0, height_ = 0;
};

// A browser page cannot end the program, so the menu's QUIT opener is taken away.
void HideQuitButtons(Engine& engine) {
  VisitActive(engine, [](GameObject* object) {
    if (object->name() == "Exit" && LiveButton(object) != nullptr) {
      object->SetActive(false);
    }
  });
}

class WebSession {
 public:
  WebSession(Engine& engine, bool drive)
      : engine_(engine), drive_(drive), ui_(engine), input_(engine, ui_), driver_(engine, [this] {
          DriverFrame();
        }) {}

  bool Start(std::string& error) {
    if (!canvas_.Open(error)) {
      return false;
    }
    if (!renderer_.Init(error)) {
      error = "cannot draw: " + error;
      return false;
    }
    engine_.SetInputPhase(ui_.Phase());
    last_ = emscripten_get_now() / 1000.0;
    return true;
  }

  // One animation frame: a frame of the game at the wall clock's step, then the picture. Under
  // the driver only its commands run frames, as on the desktop.
  void Iterate() {
    const double now = emscripten_get_now() / 1000.0;
    const double step = std::clamp(now - last_, 0.0, kLongestStep);
    last_ = now;
    canvas_.Fit();
    if (!drive_) {
      RunFrame(SecondsToMicros(step));
    }
    Draw();
  }

  std::string Drive(const std::string& line) {
    try {
      return driver_.Execute(line);
    } catch (const std::exception& e) {
      return std::string("err internal error: ") + e.what();
    } catch (...) {
      return "err internal error";
    }
  }

  WindowInput& input() { return input_; }
  const PageCanvas& canvas() const { return canvas_; }
  Engine& engine() { return engine_; }

 private:
  void RunFrame(std::int64_t stepUs) {
    try {
      engine_.Frame(stepUs);
      HideQuitButtons(engine_);
    } catch (const std::exception& e) {
      Log("frame: ", e.what());
    } catch (...) {
      Log("frame: failed");
    }
    // The page copies the save to the browser's storage when this frame wrote it.
    crease_page_after_frame();
  }

  void DriverFrame() {
    canvas_.Fit();
    RunFrame(SecondsToMicros(1.0 / 60));
    Draw();
  }

  void Draw() {
    try {
      renderer_.Draw(engine_, input_.Overlay(), canvas_.width(), canvas_.height());
    } catch (const std::exception& e) {
      Log("render: frame not drawn: ", e.what());
    } catch (...) {
      Log("render: frame not drawn");
    }
  }

  Engine& engine_;
  bool drive_;
  PageCanvas canvas_;
  render::Renderer renderer_;
  UiInput ui_;
  WindowInput input_;
  Driver driver_;
  double last_ = 0;
};

// The one session of the page. It lives as long as the page: the main loop leaves RunApp by a
// JavaScript throw, so nothing below ever unwinds.
WebSession* gSession = nullptr;

void IterateSession() {
  if (gSession != nullptr) {
    gSession->Iterate();
  }
}

void InstallSound(bool wanted) {
  if (!wanted) {
    Log("sound: off in the settings file");
    return;
  }
  std::string error;
  if (auto backend = render::OpenAlAudioBackend::Open(error)) {
    Audio::SetBackend(std::move(backend));
  } else {
    Log("sound: ", error, "; playing silently");
  }
}

bool MapKey(int code, Key& out) {
  // The codes the page sends (index.html's keyCodes table).
  static constexpr Key kKeys[] = {Key::Space, Key::Enter, Key::Tab,    Key::Left,     Key::Right,
                                  Key::Up,    Key::Down,  Key::Escape, Key::Backspace};
  if (code < 0 || code >= static_cast<int>(std::size(kKeys))) {
    return false;
  }
  out = kKeys[code];
  return true;
}

}  // namespace

int RunWindowed(Engine& engine, const WindowRunOptions& options, const std::atomic<bool>&) {
  static std::unique_ptr<WebSession> session;
  session = std::make_unique<WebSession>(engine, options.drive);
  std::string error;
  if (!session->Start(error)) {
    std::fprintf(stderr, "crease: %s\n", error.c_str());
    crease_page_failed(error.c_str());
    return 1;
  }
  InstallSound(options.sound);
  engine.LoadSceneNow(0);
  gSession = session.get();
  crease_page_started();
  // Does not return: the browser calls IterateSession before each repaint from now on.
  emscripten_set_main_loop(IterateSession, 0, 1);
  return 0;
}

}  // namespace crease

// The page's side: pointer, keys and text in, the driver and the sound's state out.
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* crease_drive(const char* line) {
  static std::string answer;
  answer = crease::gSession != nullptr ? crease::gSession->Drive(line != nullptr ? line : "")
                                       : "err the game has not started";
  return answer.c_str();
}

// kind: 0 press, 1 release, 2 move, 3 the pointer left; x, y in the canvas's CSS pixels.
EMSCRIPTEN_KEEPALIVE void crease_pointer(int kind, double x, double y) {
  if (crease::gSession == nullptr) {
    return;
  }
  crease::WindowInput& input = crease::gSession->input();
  const crease::Vec2 p = crease::gSession->canvas().CanvasPoint(x, y);
  switch (kind) {
    case 0:
      input.PointerDown(p);
      break;
    case 1:
      input.PointerUp(p);
      break;
    case 2:
      input.PointerMove(p);
      break;
    default:
      input.PointerLeave();
      break;
  }
}

EMSCRIPTEN_KEEPALIVE void crease_key(int code, int shift) {
  crease::Key key;
  if (crease::gSession != nullptr && crease::MapKey(code, key)) {
    crease::gSession->input().KeyDown(key, shift != 0);
  }
}

EMSCRIPTEN_KEEPALIVE void crease_char(int codepoint) {
  if (crease::gSession != nullptr && codepoint >= 0x20 && codepoint <= 0x10FFFF) {
    crease::gSession->input().Character(static_cast<char32_t>(codepoint));
  }
}

// Whether a tap at (x, y) reaches a text field: the page then raises the on-screen keyboard,
// which a browser allows only inside the tap's own event.
EMSCRIPTEN_KEEPALIVE int crease_field_at(double x, double y) {
  if (crease::gSession == nullptr) {
    return 0;
  }
  const crease::Vec2 p = crease::gSession->canvas().CanvasPoint(x, y);
  crease::GameObject* receiver = crease::PressReceiver(crease::gSession->engine(), p);
  return receiver != nullptr && crease::LiveField(receiver) != nullptr ? 1 : 0;
}

// Browsers start sound only from a user's gesture: the page calls this on the first one.
EMSCRIPTEN_KEEPALIVE void crease_resume_sound() {
  crease_page_resume_sound();
}

// "running", "suspended", "closed", or "none" when no sound device was opened.
EMSCRIPTEN_KEEPALIVE const char* crease_sound_state() {
  static constexpr const char* kStates[] = {"none", "suspended", "running", "closed"};
  const int state = crease_page_sound_state();
  return kStates[state >= 0 && state < 4 ? state : 0];
}

}  // extern "C"
