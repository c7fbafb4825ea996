/*
 * Turns the function names carried by animation clips into method calls, looked up in one table.
 * The methods raise either the shared EventSystem events or this component's own, and skip an
 * event with no listeners. The bat swing reaches the shot through a short timer, and BatsmenFunc
 * then carries the outcome stored in EventSystem.
 */
#include "game/presentation/AnimEvent.h"

#include "engine/Log.h"
#include "game/hub/EventSystem.h"

namespace crease {

namespace {

void RaiseIfHeard(const Event<>& event) {
  if (event.listenerCount() != 0) {
    event.Invoke();
  }
}

}  // namespace

void AnimEvent::BatsmenAction() {
  // BallOutcome is read when the timer fires, so a value stored during the 0.055 s wait is the one
  // raised.
  Invoke("WaitforBatsmen", kWaitforBatsmenDelay, [this] { WaitforBatsmen(); });
}

void AnimEvent::WaitforBatsmen() {
  LogDebug("Saved--", ToString(EventSystem::BallOutcome));
  if (!EventSystem::BatsmenFunc.empty()) {
    EventSystem::BatsmenFunc.Raise(EventSystem::BallOutcome);
  }
}

void AnimEvent::ReleasedBallEvent() {
  if (!EventSystem::BallReleased.empty()) {
    EventSystem::BallReleased.Raise("Left");
  }
}

void AnimEvent::UmpireAction() {
  if (!EventSystem::UmpireFunc.empty()) {
    EventSystem::UmpireFunc.Raise();
  }
}

void AnimEvent::ResetIdleAnim() {
  RaiseIfHeard(MoveEnded);
}

void AnimEvent::BatterOut() {
  RaiseIfHeard(BatsmenOut);
}

void AnimEvent::BowlerInActive() {
  RaiseIfHeard(BowlerDisable);
}

bool AnimEvent::OnAnimationEvent(std::string_view function) {
  using Op = void (AnimEvent::*)();
  static constexpr std::pair<std::string_view, Op> kOps[] = {
      {"BatsmenAction", &AnimEvent::BatsmenAction},         {"WaitforBatsmen", &AnimEvent::WaitforBatsmen},
      {"ReleasedBallEvent", &AnimEvent::ReleasedBallEvent}, {"UmpireAction", &AnimEvent::UmpireAction},
      {"ResetIdleAnim", &AnimEvent::ResetIdleAnim},         {"BatterOut", &AnimEvent::BatterOut},
      {"BowlerInActive", &AnimEvent::BowlerInActive},
  };
  for (const auto& [name, op] : kOps) {
    if (name == function) {
      (this->*op)();
      return true;
    }
  }
  // Names match exactly, case included; an unlisted one runs nothing and returns false.
  return false;
}

}  // namespace crease
