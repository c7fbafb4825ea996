// One per toss button: the side it calls or the choice it makes. The coin's own object carries one
// too, which the end of the coin animation reaches through its CoinAnimationEnded (the clip's event
// "Toss_Event").
#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/anim/Animator.h"
#include "game/season/TossData.h"

namespace crease {

class TossHandler : public Component, public AnimationEventReceiver {
 public:
  TossType calledSide = TossType::none;
  UserElect userElect = UserElect::none;
  TossData* tossData = nullptr;

  void CallToss();
  void ShowTossAnimation();
  void HideCallButtons();
  void CoinAnimationEnded();
  void DecideBatOrBowl();

  bool OnAnimationEvent(std::string_view function) override;
};

}  // namespace crease
