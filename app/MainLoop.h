// The game's one main loop, for every way it runs: headless or in a window, played or driven.
// Each iteration is one step of the loop: a frame of free play, or one driver command answered
// (or, with none waiting, a short wait for one). What differs by platform lives in the
// FrameSource; where commands come from in the CommandInput; where answers go in the writer.
//
//   MainLoop loop(engine, source, commands, stop);   // commands null: free play
//   return loop.Run();                               // blocking, on a desktop
//   // or, where the platform calls us once per animation frame:
//   if (!loop.Iterate()) { /* stop the platform's loop */ }
//
// The loop ends when the game quits itself, the driver's `quit` runs, the window is closed, the
// stop signal is set, or (driving) the commands end. On its end the store commits once more.
//
// Exceptions: none leaves an iteration. A command that throws answers "err internal error: …";
// a frame of free play that throws is logged and the next frame runs.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/CommandInput.h"
#include "app/Driver.h"
#include "app/FrameSource.h"
#include "engine/Engine.h"

namespace crease {

// Writes one answer line; the default writes it to standard output and flushes it at once, so a
// script waiting for it sees it.
using AnswerWriter = std::function<void(std::string_view answer)>;
void WriteAnswerToStdout(std::string_view answer);

class MainLoop {
 public:
  // `commands` null: free play. `stop` is read each iteration (a signal handler may set it).
  MainLoop(Engine& engine, FrameSource& source, CommandInput* commands, const std::atomic<bool>& stop,
           AnswerWriter writer = WriteAnswerToStdout);
  MainLoop(const MainLoop&) = delete;
  MainLoop& operator=(const MainLoop&) = delete;

  // One step of the loop. False once the loop is over (the store has then committed); every
  // later call does nothing and answers false again.
  bool Iterate();
  // Iterates until the loop is over; returns the exit status.
  int Run();

  // The driver's answer to one command line, with the loop's exception policy applied.
  std::string Answer(std::string_view line);
  bool finished() const { return finished_; }

 private:
  bool Over() const;
  void PlayFrame();
  void Finish();

  Engine& engine_;
  FrameSource& source_;
  CommandInput* commands_;
  const std::atomic<bool>& stop_;
  AnswerWriter writer_;
  std::unique_ptr<Driver> driver_;
  bool started_ = false;
  bool finished_ = false;
};

}  // namespace crease
