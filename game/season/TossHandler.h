// One per toss button: the side it calls or the choice it makes. The coin's own object carries one
// too: the coin clip's closing event, "Toss_Event", reaches it as CoinAnimationEnded.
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
