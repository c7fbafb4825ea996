#include "app/WindowFrameSource.h"

#if CREASE_HAS_WINDOW

#include <algorithm>
#include <chrono>
#include <exception>
#include <thread>

#include "app/Window.h"
#include "app/WindowInput.h"
#include "engine/Log.h"
#include "engine/audio/Audio.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"
#include "render/OpenAlAudio.h"
#include "render/Renderer.h"

namespace crease {

namespace {

constexpr double kLongestStep = 0.1;        // a stall never becomes one huge step of game time
constexpr double kFrameSeconds = 1.0 / 60;  // the pace when the display does not pace the swap

// Installs the sound device as the engine's audio backend, opening on its own thread while the
// window starts (silent until it is ready, and for good when it does not open), or leaves the
// null one: silence.
void InstallSound(bool wanted) {
  if (!wanted) {
    Log("sound: off in the settings file");
    return;
  }
  Audio::SetBackend(render::OpenAlAudioBackend::OpenInBackground());
}

class WindowFrameSource final : public FrameSource {
 public:
  WindowFrameSource(Engine& engine, std::unique_ptr<Window> window,
                    std::unique_ptr<render::Renderer> renderer)
      : engine_(engine),
        window_(std::move(window)),
        renderer_(std::move(renderer)),
        ui_(engine),
        input_(engine, ui_) {
    window_->SetInput(&input_);
    engine_.SetInputPhase(ui_.Phase());
    FitCanvas();
  }
  ~WindowFrameSource() override {
    engine_.SetInputPhase({});
    window_->SetInput(nullptr);
    Audio::SetBackend(nullptr);  // the device closes before the window and the process go
  }

  void Poll() override {
    window_->Poll();
    FitCanvas();
  }

  std::int64_t NextStepUs() override {
    frameStart_ = Window::Now();
    if (last_ < 0) {
      last_ = frameStart_;
    }
    const double step = std::clamp(frameStart_ - last_, 0.0, kLongestStep);
    last_ = frameStart_;
    return SecondsToMicros(step);
  }

  void Present() override {
    if (Draw()) {
      window_->Swap();
    }
  }

  // Without a display that paces the swap (a virtual one), keep to a steady 60 frames.
  void Pace() override {
    const double spent = Window::Now() - frameStart_;
    if (spent < kFrameSeconds) {
      std::this_thread::sleep_for(std::chrono::duration<double>(kFrameSeconds - spent));
    }
  }

  void Idle(double seconds) override {
    window_->Wait(seconds);
    if (window_->TakeDamage()) {
      Present();
    }
  }

  void Wake() override { Window::Wake(); }
  bool closeRequested() const override { return window_->closeRequested(); }
  bool hasScreen() const override { return true; }

  // The window as drawn from the state of now. The scene is drawn again into the back buffer
  // rather than read after a swap, whose contents GL leaves undefined.
  std::string Screenshot(const std::string& file) override {
    if (!Draw()) {
      return "the frame could not be drawn";
    }
    const render::Picture picture = renderer_->ReadPixels();
    window_->Swap();
    return render::WritePng(file, picture);
  }

 private:
  // The UI's canvas follows the window's shape: a tall window plays upright.
  void FitCanvas() {
    engine_.SetCanvasSize(CanvasSizeFor(window_->framebufferWidth(), window_->framebufferHeight()));
  }

  // Draws the scene as it stands. Never throws: a failed frame is logged.
  bool Draw() {
    try {
      renderer_->Draw(engine_, input_.Overlay(), window_->framebufferWidth(), window_->framebufferHeight());
      return true;
    } catch (const std::exception& e) {
      Log("render: frame not drawn: ", e.what());
    } catch (...) {
      Log("render: frame not drawn");
    }
    return false;
  }

  Engine& engine_;
  // Declared first, so it goes last: the renderer's GL objects need its context.
  std::unique_ptr<Window> window_;
  std::unique_ptr<render::Renderer> renderer_;
  UiInput ui_;
  WindowInput input_;
  double last_ = -1;
  double frameStart_ = 0;
};

}  // namespace

std::unique_ptr<FrameSource> OpenWindowFrameSource(Engine& engine, const WindowOptions& options,
                                                   std::string& error) {
  InstallSound(options.sound);  // first, so the device opens while the window does
  std::unique_ptr<Window> window = Window::Open(options.width, options.height, error);
  if (!window) {
    Audio::SetBackend(nullptr);
    return nullptr;
  }
  auto renderer = std::make_unique<render::Renderer>();
  if (!renderer->Init(error, options.cacheDir)) {
    Audio::SetBackend(nullptr);
    error = "cannot draw: " + error;
    return nullptr;
  }
  renderer->DrawStraightIntoWindow(window->LastFrameCheck());
  window->SetVsync(!options.drive);
  return std::make_unique<WindowFrameSource>(engine, std::move(window), std::move(renderer));
}

}  // namespace crease

#else  // built without the window backend

namespace crease {

std::unique_ptr<FrameSource> OpenWindowFrameSource(Engine&, const WindowOptions&, std::string& error) {
  error = "this build has no window (CREASE_WINDOW=OFF); run with --headless";
  return nullptr;
}

}  // namespace crease

#endif
