#include "app/MainLoop.h"

#include <cstdio>
#include <exception>

#include "engine/Log.h"

namespace crease {

namespace {
constexpr double kIdleWait = 0.1;  // how often an idle driven loop looks at the stop signal again
}  // namespace

void WriteAnswerToStdout(std::string_view answer) {
  std::fwrite(answer.data(), 1, answer.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

MainLoop::MainLoop(Engine& engine, FrameSource& source, CommandInput* commands, const std::atomic<bool>& stop,
                   AnswerWriter writer)
    : engine_(engine), source_(source), commands_(commands), stop_(stop), writer_(std::move(writer)) {
  if (commands_ != nullptr) {
    // Driven frames always take the fixed 1/60 s step, so a script's timings are exact; a window
    // still shows each of them.
    std::function<std::string(const std::string&)> screenshot;
    if (source_.hasScreen()) {
      screenshot = [this](const std::string& file) { return source_.Screenshot(file); };
    }
    driver_ = std::make_unique<Driver>(
        engine_,
        [this] {
          source_.Poll();
          engine_.RunFrames(1);
          if (driver_->drawsFrames()) {
            source_.Present();
          }
        },
        std::move(screenshot));
  }
}

bool MainLoop::Over() const {
  return stop_.load() || engine_.quitRequested() || source_.closeRequested() ||
         (driver_ != nullptr && driver_->quitRequested());
}

std::string MainLoop::Answer(std::string_view line) {
  try {
    return driver_->Execute(line);
  } catch (const std::exception& e) {
    return std::string("err internal error: ") + e.what();
  } catch (...) {
    return "err internal error";
  }
}

void MainLoop::PlayFrame() {
  try {
    source_.Poll();
    engine_.Frame(source_.NextStepUs());
  } catch (const std::exception& e) {
    Log("main loop: frame failed: ", e.what());
  } catch (...) {
    Log("main loop: frame failed");
  }
  source_.Present();
  source_.Pace();
}

bool MainLoop::Iterate() {
  if (finished_) {
    return false;
  }
  if (!started_) {
    started_ = true;
    // The first scene is on screen before the first command is read or the first frame is run.
    source_.Present();
  }
  if (Over()) {
    Finish();
    return false;
  }
  if (driver_ == nullptr) {
    PlayFrame();
    return true;
  }
  std::string line;
  if (commands_->Take(line)) {
    const std::string answer = Answer(line);
    // An answer acknowledges what the command's frames saved: it waits until that is on the disk.
    engine_.prefs().WaitForWrites();
    writer_(answer);
    return true;
  }
  if (commands_->ended()) {
    Finish();
    return false;
  }
  source_.Idle(kIdleWait);
  return true;
}

int MainLoop::Run() {
  while (Iterate()) {
  }
  return 0;
}

void MainLoop::Finish() {
  finished_ = true;
  try {
    engine_.Shutdown();
  } catch (const std::exception& e) {
    Log("main loop: the last commit failed: ", e.what());
  } catch (...) {
    Log("main loop: the last commit failed");
  }
}

}  // namespace crease
