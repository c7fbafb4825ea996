#include "app/FrameSource.h"

#include <chrono>
#include <thread>

#include "app/MainLoop.h"

namespace crease {

namespace {
// A stall longer than this (a suspended machine) is not made up for with a burst of frames.
constexpr double kLongestCatchUp = 0.1;
}  // namespace

double SteadySeconds() {
  using Clock = std::chrono::steady_clock;
  return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

int FrameSource::Run(MainLoop& loop) {
  return loop.Run();
}

std::string FrameSource::Screenshot(const std::string&) {
  return "screenshot needs a window (this game runs headless)";
}

std::int64_t HeadlessFrameSource::NextStepUs() {
  lastStepUs_ = clock_.NextStepUs();
  return lastStepUs_;
}

void HeadlessFrameSource::Pace() {
  const double now = SteadySeconds();
  if (nextFrame_ < 0 || now - nextFrame_ > kLongestCatchUp) {
    nextFrame_ = now;
  }
  // Due times add up exact steps, so the pace does not drift with the time spent in frames.
  nextFrame_ += static_cast<double>(lastStepUs_) / kMicrosPerSecond;
  if (nextFrame_ > now) {
    std::this_thread::sleep_for(std::chrono::duration<double>(nextFrame_ - now));
  }
}

void HeadlessFrameSource::Idle(double seconds) {
  // A script sends its next command within microseconds of an answer: a short spin catches it
  // without the cost of sleeping and being woken.
  const double spinUntil = SteadySeconds() + 200e-6;
  while (SteadySeconds() < spinUntil) {
    {
      std::lock_guard lock(mutex_);
      if (wakePending_) {
        wakePending_ = false;
        return;
      }
    }
    std::this_thread::yield();
  }
  std::unique_lock lock(mutex_);
  woken_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return wakePending_; });
  wakePending_ = false;
}

void HeadlessFrameSource::Wake() {
  {
    std::lock_guard lock(mutex_);
    wakePending_ = true;
  }
  woken_.notify_one();
}

}  // namespace crease
