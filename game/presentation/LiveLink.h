// Tells an owner that an object it keeps a pointer to is going away, so the pointer never dangles
// when something else (a scene load, a parent's destruction) removes the object first. The owner
// clears `onGone` when it lets go of the object itself.
#pragma once

#include <functional>
#include <utility>

#include "engine/Component.h"

namespace crease {

class LiveLink : public Component {
 public:
  std::function<void()> onGone;

  void OnDestroy() override {
    if (onGone) {
      auto gone = std::exchange(onGone, nullptr);
      gone();
    }
  }
};

}  // namespace crease
