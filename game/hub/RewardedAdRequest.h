// The game's way to ask for a rewarded advertisement without depending on the ad layer, which
// sits above it. The app sets Show at start to the ad adapter's request; `onRewarded` runs on the
// main thread once the ad has been watched to the end. With no adapter, Show is empty.
#pragma once

#include <functional>

namespace crease {

struct RewardedAdRequest {
  static inline std::function<void(std::function<void()> onRewarded)> Show;
};

}  // namespace crease
