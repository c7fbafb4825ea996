// An animator's states: named clips and the state it starts in. Content defines them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace crease {

struct AnimatorState {
  std::string name;
  AnimationClip clip;
};

struct AnimatorController {
  std::vector<AnimatorState> states;
  std::string defaultState;  // empty: the first state

  const AnimatorState* Find(std::string_view name) const {
    for (const AnimatorState& s : states) {
      if (s.name == name) {
        return &s;
      }
    }
    return nullptr;
  }
};

}  // namespace crease
