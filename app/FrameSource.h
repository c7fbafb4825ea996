// Where frames come from and where they go: the one thing that differs between playing headless
// and playing in a window. The main loop asks a frame source for each frame's step, hands the
// finished frame back to be shown, and leaves the pacing and the waiting to it, so the same loop
// runs at a fixed 1/60 s headless, at the wall clock's pace in a window, or one frame per call
// from a browser's animation callback (whose source neither sleeps nor blocks).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>

#include "engine/Engine.h"

namespace crease {

class MainLoop;

class FrameSource {
 public:
  virtual ~FrameSource() = default;

  // Handles the platform's pending events (a window's input and resizes) before a frame.
  virtual void Poll() {}
  // The game time the next frame of free play covers.
  virtual std::int64_t NextStepUs() = 0;
  // Shows the frame just run (a window draws and swaps). Never throws.
  virtual void Present() {}
  // After a frame of free play: waits out the rest of that frame's time, if the source keeps a pace.
  virtual void Pace() {}
  // Driving, with no command waiting: blocks until Wake() or `seconds` pass. A window also redraws
  // here when it was uncovered or resized.
  virtual void Idle(double seconds) = 0;
  // Safe from any thread: makes a waiting Idle return.
  virtual void Wake() = 0;
  // The player asked to close the game from outside it (the window's close button).
  virtual bool closeRequested() const { return false; }
  // Whether there is a picture: only then can the driver take a screenshot.
  virtual bool hasScreen() const { return false; }
  // Writes the picture as now drawn to a PNG file; empty on success, otherwise the problem.
  virtual std::string Screenshot(const std::string& file);
  // Runs `loop` to its end and returns the exit status: iterating here on a desktop; a browser's
  // source hands the iterations to the animation callback and does not return.
  virtual int Run(MainLoop& loop);
};

// No window and no sound: a fixed 1/60 s step, kept to the wall clock's pace in free play.
class HeadlessFrameSource final : public FrameSource {
 public:
  std::int64_t NextStepUs() override;
  void Pace() override;
  void Idle(double seconds) override;
  void Wake() override;

 private:
  FixedStepClock clock_;
  std::int64_t lastStepUs_ = 0;
  double nextFrame_ = -1;  // steady-clock seconds when the next frame is due; <0 before the first

  std::mutex mutex_;
  std::condition_variable woken_;
  bool wakePending_ = false;
};

// Seconds on a steady clock.
double SteadySeconds();

}  // namespace crease
