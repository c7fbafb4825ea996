// Where driver commands come from: whole lines, taken by the main loop between frames.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace crease {

class CommandInput {
 public:
  virtual ~CommandInput() = default;
  // The next whole line, when one is waiting.
  virtual bool Take(std::string& line) = 0;
  // No line is waiting and none will come.
  virtual bool ended() = 0;
};

// Standard input, read on a thread of its own so a window stays drawn, and a stop signal is
// heard, while a script thinks. `wake` is called (from that thread) whenever a line arrives or the
// input ends, so a loop waiting for events can look again. The thread may outlive this object (it
// can still be blocked in a read when the game quits); from then on it calls nothing.
class StdinCommands final : public CommandInput {
 public:
  explicit StdinCommands(std::function<void()> wake);
  ~StdinCommands() override;
  StdinCommands(const StdinCommands&) = delete;
  StdinCommands& operator=(const StdinCommands&) = delete;

  bool Take(std::string& line) override;
  bool ended() override;

 private:
  struct State;
  static void Read(const std::shared_ptr<State>& state);
  std::shared_ptr<State> state_;
};

}  // namespace crease
