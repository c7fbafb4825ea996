// The operations that animation events in the players' clips call: the bowler's release, the
// bat swing that asks for the ball's outcome, and the ends of moves. Sits on each animated figure
// beside its Animator; the events it raises are wired by the scene builder.
#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Slot.h"
#include "engine/anim/Animator.h"

namespace crease {

class AnimEvent : public Component, public AnimationEventReceiver {
 public:
  static constexpr double kWaitforBatsmenDelay = 0.055;

  Event<> MoveEnded;      // raised by ResetIdleAnim: a move has ended
  Event<> BatsmenOut;     // raised by BatterOut
  Event<> BowlerDisable;  // raised by BowlerInActive

  void BatsmenAction();      // asks for the shot 0.055 s later
  void WaitforBatsmen();     // raises BatsmenFunc with the stored outcome
  void ReleasedBallEvent();  // raises BallReleased with "Left"
  void UmpireAction();       // raises UmpireFunc, which nothing subscribes to
  void ResetIdleAnim();
  void BatterOut();
  void BowlerInActive();

  bool OnAnimationEvent(std::string_view function) override;
};

}  // namespace crease
