// The big moment of a ball, written large over the match as the shot is played: "FOUR!", "SIX!"
// or "OUT!", for a second and a half, popping in with a short overshoot. The crowd (a boundary)
// or the stumps (a wicket) sound with it, from the players' animation system at the same moment.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Graphic.h"
#include "game/hub/Enums.h"

namespace crease {

class MomentBanner : public Component {
 public:
  static constexpr double kShowSeconds = 1.5;

  Text* label = nullptr;  // a child of this object, hidden until a moment comes
  Tween* pop = nullptr;   // the label's pop-in

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Shot(BatsmanEnums outcome);

 private:
  std::int64_t shownAtUs_ = 0;
};

// The banner's text for an outcome; empty when the ball is no big moment.
const char* MomentText(BatsmanEnums outcome);

}  // namespace crease
