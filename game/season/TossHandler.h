// One per toss button: the side it calls or the choice it makes. The coin's own object carries one
// too, which the end of the coin animation calls through its Toss_Event.
#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/anim/Animator.h"
#include "game/season/TossData.h"

namespace crease {

class TossHandler : public Component, public AnimationEventReceiver {
 public:
  TossType _selecttoss = TossType::none;
  UserElect _userelect = UserElect::none;
  TossData* _tossdata = nullptr;

  void Select_Toss_Coin();
  void show_TossAnim();
  void disableHeadTail();
  void Toss_Event();
  void DecideBowlbat();

  bool OnAnimationEvent(std::string_view function) override;
};

}  // namespace crease
