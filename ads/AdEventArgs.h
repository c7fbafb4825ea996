// The event-argument objects the ad callbacks take. The adapter passes a plain, empty EventArgs to
// the game's callbacks; AdEventArgs and RewardAdEventArgs are there for callbacks that want more.
#pragma once

#include <functional>
#include <string>

namespace crease {

struct EventArgs {
  virtual ~EventArgs() = default;
};

struct AdEventArgs : EventArgs {
  std::string Message;
};

struct RewardAdEventArgs : AdEventArgs {
  bool IsRewarded = false;
};

// A callback of an ad request; an empty one is absent.
using AdCallback = std::function<void(const EventArgs& args)>;

}  // namespace crease
