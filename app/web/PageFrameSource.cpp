// Playing in a browser tab: the page's canvas in place of the window, the browser's animation
// frames in place of the blocking loop (the same MainLoop, one iteration per frame). The page
// (index.html) handles the pointer, touch and keys itself and hands them here in the canvas's
// own CSS pixels; the desktop's WindowInput turns them into the UI's input. The automation
// driver is a JavaScript function of the page, window.creaseDrive.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <string>

#include "app/Driver.h"
#include "app/MainLoop.h"
#include "app/WindowFrameSource.h"
#include "app/WindowInput.h"
#include "app/web/PageCalls.h"
#include "engine/Log.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"
#include "render/CanvasViewport.h"
#include "render/OpenAlAudio.h"
#include "render/Renderer.h"
#include "scenes/common/UprightLayout.h"

namespace crease {

namespace {

constexpr double kLongestStep = 0.1;  // a tab brought back after a while is not one huge step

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

// A browser page cannot end the program, so the menu's QUIT openers are taken away. On the way,
// the spot the screen shown keeps for the page's full-screen button, if it keeps one.
const GameObject* HideQuitButtonsAndFindSpot(Engine& engine) {
  const GameObject* spot = nullptr;
  VisitActive(engine, [&spot](GameObject* object) {
    if (object->name() == "Exit" && LiveButton(object) != nullptr) {
      object->SetActive(false);
    } else if (spot == nullptr && object->name() == ui::kFullScreenSpot) {
      spot = object;
    }
  });
  return spot;
}

class PageFrameSource;
PageFrameSource* gPage = nullptr;  // the page's one source; it lives as long as the page

class PageFrameSource final : public FrameSource {
 public:
  PageFrameSource(Engine& engine, std::unique_ptr<render::Renderer> renderer)
      : engine_(engine),
        renderer_(std::move(renderer)),
        ui_(engine),
        input_(engine, ui_),
        driver_(engine, [this] {
          Poll();
          engine_.RunFrames(1);
          Present();
        }) {
    engine_.SetInputPhase(ui_.Phase());
    Fit();
    gPage = this;
  }
  ~PageFrameSource() override {
    gPage = nullptr;
    engine_.SetInputPhase({});
    Audio::SetBackend(nullptr);
  }

  void Poll() override { Fit(); }

  std::int64_t NextStepUs() override {
    const double now = emscripten_get_now() / 1000.0;
    const double step = last_ < 0 ? 1.0 / 60 : std::clamp(now - last_, 0.0, kLongestStep);
    last_ = now;
    return SecondsToMicros(step);
  }

  void Present() override {
    const GameObject* spot = HideQuitButtonsAndFindSpot(engine_);
    try {
      renderer_->Draw(engine_, input_.Overlay(), width_, height_);
    } catch (const std::exception& e) {
      Log("render: frame not drawn: ", e.what());
    } catch (...) {
      Log("render: frame not drawn");
    }
    // The frame has committed: the page copies the save out when it changed. An edit ended by
    // Enter, a tap elsewhere or its panel closing takes the on-screen keyboard with it.
    crease_page_editing(ui_.FocusedField() != nullptr ? 1 : 0);
    // Upright, the full-screen button goes where the screen keeps room for it.
    const auto* spotRect = spot != nullptr ? spot->GetComponent<RectTransform>() : nullptr;
    if (spotRect != nullptr && IsPortrait(engine_.canvasSize())) {
      const Vec2 at = CssPoint(spotRect->CanvasRect().center());
      crease_page_button_spot(1, at.x, at.y);
    } else {
      crease_page_button_spot(0, 0, 0);
    }
    crease_page_after_frame();
  }

  void Idle(double) override {}  // a page never blocks; the next animation frame comes anyway
  void Wake() override {}
  bool hasScreen() const override { return true; }
  std::string Screenshot(const std::string&) override {
    return "the browser takes the page's screenshots itself";
  }

  int Run(MainLoop& loop) override {
    loop_ = &loop;
    crease_page_started();
    // Does not return: from now on the browser calls Iterate before each repaint. The loop and
    // everything it uses stay in RunApp's frame, which the JavaScript throw leaves in place.
    emscripten_set_main_loop_arg(Iterate, this, 0, 1);
    return 0;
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

  // A point in the canvas's CSS pixels (from its top-left) on the reference canvas.
  Vec2 CanvasPoint(double cssX, double cssY) const {
    const double sx = cssWidth_ > 0 ? width_ / cssWidth_ : 1;
    const double sy = cssHeight_ > 0 ? height_ / cssHeight_ : 1;
    return render::CanvasViewport::Fit(width_, height_)
        .ToCanvas(static_cast<float>(cssX * sx), static_cast<float>(cssY * sy), height_);
  }
  // The reverse: a canvas point in the canvas's CSS pixels from its top-left.
  Vec2 CssPoint(Vec2 canvas) const {
    const Vec2 fb = render::CanvasViewport::Fit(width_, height_).ToFramebuffer(canvas);
    const double sx = width_ > 0 ? cssWidth_ / width_ : 1;
    const double sy = height_ > 0 ? cssHeight_ / height_ : 1;
    return {static_cast<float>(fb.x * sx), static_cast<float>((height_ - fb.y) * sy)};
  }

  WindowInput& input() { return input_; }
  Engine& engine() { return engine_; }

 private:
  static void Iterate(void* self) {
    auto* page = static_cast<PageFrameSource*>(self);
    if (page->loop_ != nullptr && !page->loop_->Iterate()) {
      emscripten_cancel_main_loop();
    }
  }

  // Follows the canvas's CSS box (a rotation, a resize, a zoom) at the device's pixel density.
  void Fit() {
    cssWidth_ = crease_page_css_width();
    cssHeight_ = crease_page_css_height();
    const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, 4.0);
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth_ * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight_ * ratio)));
    if (width != width_ || height != height_) {
      emscripten_set_canvas_element_size("#canvas", width, height);
      width_ = width;
      height_ = height;
    }
    // An upright phone plays upright: the UI's canvas follows the page's shape.
    engine_.SetCanvasSize(CanvasSizeFor(width_, height_));
  }

  Engine& engine_;
  std::unique_ptr<render::Renderer> renderer_;
  UiInput ui_;
  WindowInput input_;
  Driver driver_;
  MainLoop* loop_ = nullptr;
  double last_ = -1;
  double cssWidth_ = 1, cssHeight_ = 1;
  int width_ = 0, height_ = 0;
};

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

std::unique_ptr<FrameSource> OpenWindowFrameSource(Engine& engine, const WindowOptions& options,
                                                   std::string& error) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = false;
  // The frame is drawn straight into the canvas, and only where it changed: the canvas keeps its
  // picture from frame to frame and has the depth and stencil the stage draws with.
  attributes.depth = true;
  attributes.stencil = true;
  attributes.preserveDrawingBuffer = true;
  attributes.antialias = false;  // the UI smooths its own edges, as on the desktop
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context("#canvas", &attributes);
  if (context <= 0) {
    error = "this browser has no WebGL 2";
    crease_page_failed(error.c_str());
    return nullptr;
  }
  emscripten_webgl_make_context_current(context);
  auto renderer = std::make_unique<render::Renderer>();
  if (!renderer->Init(error)) {
    error = "cannot draw: " + error;
    crease_page_failed(error.c_str());
    return nullptr;
  }
  renderer->DrawStraightIntoWindow([] { return true; });  // a resized canvas is drawn in full
  InstallSound(options.sound);
  return std::make_unique<PageFrameSource>(engine, std::move(renderer));
}

}  // namespace crease

// The page's side: pointer, keys and text in, the driver and the sound's state out.
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* crease_drive(const char* line) {
  static std::string answer;
  answer = crease::gPage != nullptr ? crease::gPage->Drive(line != nullptr ? line : "")
                                    : "err the game has not started";
  return answer.c_str();
}

// kind: 0 press, 1 release, 2 move, 3 the pointer left; x, y in the canvas's CSS pixels.
EMSCRIPTEN_KEEPALIVE void crease_pointer(int kind, double x, double y) {
  if (crease::gPage == nullptr) {
    return;
  }
  crease::WindowInput& input = crease::gPage->input();
  const crease::Vec2 p = crease::gPage->CanvasPoint(x, y);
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
  if (crease::gPage != nullptr && crease::MapKey(code, key)) {
    crease::gPage->input().KeyDown(key, shift != 0);
  }
}

EMSCRIPTEN_KEEPALIVE void crease_char(int codepoint) {
  if (crease::gPage != nullptr && codepoint >= 0x20 && codepoint <= 0x10FFFF) {
    crease::gPage->input().Character(static_cast<char32_t>(codepoint));
  }
}

// Whether a tap at (x, y) reaches a text field: the page then raises the on-screen keyboard,
// which a browser allows only inside the tap's own event.
EMSCRIPTEN_KEEPALIVE int crease_field_at(double x, double y) {
  if (crease::gPage == nullptr) {
    return 0;
  }
  const crease::Vec2 p = crease::gPage->CanvasPoint(x, y);
  crease::GameObject* receiver = crease::PressReceiver(crease::gPage->engine(), p);
  return receiver != nullptr && crease::LiveField(receiver) != nullptr ? 1 : 0;
}

// Where an object's rectangle sits, in the canvas's CSS pixels: "left top right bottom", or
// empty when there is no such object. The page's tests tap and look at what they find here.
EMSCRIPTEN_KEEPALIVE const char* crease_css_rect(const char* path) {
  static std::string answer;
  answer.clear();
  if (crease::gPage == nullptr || path == nullptr) {
    return answer.c_str();
  }
  crease::GameObject* object = crease::gPage->engine().Find(path);
  const auto* rect = object != nullptr ? object->GetComponent<crease::RectTransform>() : nullptr;
  if (rect == nullptr) {
    return answer.c_str();
  }
  const crease::Rect r = rect->CanvasRect();
  const crease::Vec2 a = crease::gPage->CssPoint({r.x, r.y + r.height});
  const crease::Vec2 b = crease::gPage->CssPoint({r.x + r.width, r.y});
  answer =
      std::to_string(a.x) + " " + std::to_string(a.y) + " " + std::to_string(b.x) + " " + std::to_string(b.y);
  return answer.c_str();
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
