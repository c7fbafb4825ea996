// The automation driver: one command per line in, exactly one answer line out ("ok", "ok VALUE"
// or "err MESSAGE"; `tree` alone answers with several lines, the last being "ok"). A command that
// changes state acts at once, before the next frame; `step` answers after its frames have run and
// committed. Scripts outside the code rely on this protocol: extend it only by adding commands.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/Engine.h"

namespace crease {

class Driver {
 public:
  // `frame` runs one frame (headless: a fixed 1/60 s step); `screenshot` saves the window, or is
  // empty when there is none.
  Driver(Engine& engine, std::function<void()> frame,
         std::function<std::string(const std::string&)> screenshot = {});

  std::string Execute(std::string_view line);
  bool quitRequested() const { return quit_; }

 private:
  std::string Step(double seconds);
  std::string Wait(std::string_view path, double seconds);
  std::string Tree(std::string_view path) const;

  Engine& engine_;
  std::function<void()> frame_;
  std::function<std::string(const std::string&)> screenshot_;
  bool quit_ = false;
};

}  // namespace crease
