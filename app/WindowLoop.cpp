#include "app/WindowLoop.h"

#if CREASE_HAS_WINDOW

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

#include "app/Driver.h"
#include "app/Window.h"
#include "app/WindowInput.h"
#include "engine/Log.h"
#include "engine/audio/Audio.h"
#include "engine/ui/UiInput.h"
#include "render/OpenAlAudio.h"
#include "render/Renderer.h"

namespace crease {

namespace {

constexpr double kLongestStep = 0.1;        // a stall never becomes one huge step of game time
constexpr double kFrameSeconds = 1.0 / 60;  // the pace when the display does not pace the swap
constexpr double kIdleWait = 0.1;           // how often an idle driver looks at the stop signal

// Standard input, read on its own thread so the window stays drawn while a script thinks. Lines
// are handed over whole; the main thread runs them. The state is shared so the thread may outlive
// the loop (a `quit` while it still waits for input).
class CommandReader {
 public:
  CommandReader() : state_(std::make_shared<State>()) {
    std::thread([state = state_] { Read(*state); }).detach();
  }
  ~CommandReader() {
    std::lock_guard lock(state_->mutex);
    state_->closed = true;  // no more wake-ups: the window is about to go
  }

  bool Take(std::string& line) {
    std::lock_guard lock(state_->mutex);
    if (state_->lines.empty()) {
      return false;
    }
    line = std::move(state_->lines.front());
    state_->lines.pop_front();
    return true;
  }
  // The input has ended and every line was taken.
  bool finished() {
    std::lock_guard lock(state_->mutex);
    return state_->ended && state_->lines.empty();
  }

 private:
  struct State {
    std::mutex mutex;
    std::deque<std::string> lines;
    bool ended = false;
    bool closed = false;
  };

  static void Read(State& state) {
    std::string partial;
    char buf[4096];
    for (;;) {
      const ssize_t n = read(0, buf, sizeof buf);
      if (n < 0 && errno == EINTR) {
        continue;
      }
      std::lock_guard lock(state.mutex);
      if (n <= 0) {
        if (!partial.empty()) {
          state.lines.push_back(std::move(partial));
        }
        state.ended = true;
      } else {
        for (ssize_t k = 0; k < n; ++k) {
          if (buf[k] == '\n') {
            state.lines.push_back(std::move(partial));
            partial.clear();
          } else {
            partial += buf[k];
          }
        }
      }
      if (!state.closed) {
        Window::Wake();
      }
      if (n <= 0) {
        return;
      }
    }
  }

  std::shared_ptr<State> state_;
};

void WriteAnswer(const std::string& answer) {
  std::fwrite(answer.data(), 1, answer.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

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

class WindowSession {
 public:
  WindowSession(Engine& engine, Window& window, render::Renderer& renderer)
      : engine_(engine), window_(window), renderer_(renderer), ui_(engine), input_(engine, ui_) {
    window_.SetInput(&input_);
    engine_.SetInputPhase(ui_.Phase());
  }
  ~WindowSession() {
    engine_.SetInputPhase({});
    window_.SetInput(nullptr);
  }

  // Draws the scene as it stands and shows it. Never throws: a failed frame is logged.
  void DrawAndShow() {
    if (DrawOnly()) {
      window_.Swap();
    }
  }

  // The window as drawn from the state of now, written as a PNG. The scene is drawn again into
  // the back buffer rather than read after a swap, whose contents GL leaves undefined.
  std::string Screenshot(const std::string& file) {
    if (!DrawOnly()) {
      return "the frame could not be drawn";
    }
    const render::Picture picture = renderer_.ReadPixels();
    window_.Swap();
    return render::WritePng(file, picture);
  }

  int Play(const std::atomic<bool>& stop) {
    window_.SetVsync(true);
    double last = Window::Now();
    while (!stop.load() && !engine_.quitRequested() && !window_.closeRequested()) {
      const double start = Window::Now();
      window_.Poll();
      const double step = std::clamp(start - last, 0.0, kLongestStep);
      last = start;
      engine_.Frame(SecondsToMicros(step));
      DrawAndShow();
      // Without a display that paces the swap (a virtual one), keep to a steady 60 frames.
      const double spent = Window::Now() - start;
      if (spent < kFrameSeconds) {
        std::this_thread::sleep_for(std::chrono::duration<double>(kFrameSeconds - spent));
      }
    }
    return 0;
  }

  int Drive(const std::atomic<bool>& stop) {
    window_.SetVsync(false);  // a script's steps run as fast as they can be drawn
    Driver driver(
        engine_,
        [this] {
          window_.Poll();
          engine_.RunFrames(1);
          DrawAndShow();
        },
        [this](const std::string& file) { return Screenshot(file); });
    DrawAndShow();
    CommandReader reader;
    while (!stop.load() && !driver.quitRequested() && !engine_.quitRequested() && !window_.closeRequested()) {
      std::string line;
      if (reader.Take(line)) {
        WriteAnswer(Execute(driver, line));
        continue;
      }
      if (reader.finished()) {
        break;
      }
      window_.Wait(kIdleWait);
      if (window_.TakeDamage()) {
        DrawAndShow();
      }
    }
    return 0;
  }

 private:
  bool DrawOnly() {
    try {
      renderer_.Draw(engine_, input_.Overlay(), window_.framebufferWidth(), window_.framebufferHeight());
      return true;
    } catch (const std::exception& e) {
      Log("render: frame not drawn: ", e.what());
    } catch (...) {
      Log("render: frame not drawn");
    }
    return false;
  }

  static std::string Execute(Driver& driver, const std::string& line) {
    try {
      return driver.Execute(line);
    } catch (const std::exception& e) {
      return std::string("err internal error: ") + e.what();
    } catch (...) {
      return "err internal error";
    }
  }

  Engine& engine_;
  Window& window_;
  render::Renderer& renderer_;
  UiInput ui_;
  WindowInput input_;
};

}  // namespace

int RunWindowed(Engine& engine, const WindowRunOptions& options, const std::atomic<bool>& stop) {
  InstallSound(options.sound);  // first, so the device opens while the window does
  std::string error;
  std::unique_ptr<Window> window = Window::Open(error);
  if (!window) {
    Audio::SetBackend(nullptr);
    std::fprintf(stderr, "crease: %s\n", error.c_str());
    return 1;
  }
  int status = 0;
  {
    render::Renderer renderer;
    if (!renderer.Init(error, options.cacheDir)) {
      Audio::SetBackend(nullptr);
      std::fprintf(stderr, "crease: cannot draw: %s\n", error.c_str());
      return 1;
    }
    WindowSession session(engine, *window, renderer);
    engine.LoadSceneNow(0);
    status = options.drive ? session.Drive(stop) : session.Play(stop);
    engine.Shutdown();
  }
  Audio::SetBackend(nullptr);  // the device closes before the process ends
  return status;
}

}  // namespace crease

#else  // built without the window backend

#include <cstdio>

namespace crease {

int RunWindowed(Engine&, const WindowRunOptions&, const std::atomic<bool>&) {
  std::fprintf(stderr, "crease: this build has no window (CREASE_WINDOW=OFF); run with --headless\n");
  return 1;
}

}  // namespace crease

#endif
