// Plays the states of an AnimatorController and fires their clips' events.
//
// Time is kept in integer microseconds, advanced in Update by the frame's step times `speed`, so
// an event at 0.5 s fires on exactly the frame whose time reaches 0.5 s.
//
// Events: each pass through a clip fires each of its events once, in time order, on the frame
// whose advance reaches the event's time. A frame that jumps far fires everything it passes,
// across loop wraps and up to a non-looping clip's end. Play restarts a state from 0, so events
// at time 0 fire on the first advance.
//
// Binding: an event calls OnAnimationEvent(function) on every component of the animator's
// object that also derives from AnimationEventReceiver, as a message to the object would. Each
// receiver answers whether it knows the function; an event no receiver knows is logged. A
// receiver may Play another state; the old state's remaining events then do not fire.
//
//   class Bowler : public Component, public AnimationEventReceiver {
//     bool OnAnimationEvent(std::string_view f) override {
//       if (f == "ReleaseBall") { ReleaseBall(); return true; }
//       return false;
//     }
//   };
//
// Becoming enabled (SetEnabled(true), or the object being shown) starts the default state from 0,
// as does Rebind. Play on an animator that is not active and enabled is ignored.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/anim/AnimatorController.h"

namespace crease {

class AnimationEventReceiver {
 public:
  // True when this receiver has the named operation (and has run it).
  virtual bool OnAnimationEvent(std::string_view function) = 0;

 protected:
  ~AnimationEventReceiver() = default;
};

class Animator : public Component {
 public:
  float speed = 1;  // playback rate; 0 (or less) holds the current frame

  // Takes the states and starts the default one (at once if the animator is running).
  void SetController(AnimatorController controller);
  const AnimatorController& controller() const { return controller_; }

  // Starts the state from 0. An unknown state is logged and the current one goes on.
  bool Play(std::string_view state);
  // Back to the default state at 0.
  void ResetToDefault();
  void Rebind() { ResetToDefault(); }

  const std::string& currentState() const;  // empty when there is no state
  bool IsInState(std::string_view state) const { return currentClip() != nullptr && currentState() == state; }
  const AnimationClip* currentClip() const;
  double time() const;           // seconds into the current pass through the clip
  float normalizedTime() const;  // 0..1 through the current pass
  int completedLoops() const { return loops_; }
  bool finished() const { return finished_; }  // a non-looping clip has reached its end

  void OnEnable() override;
  void Update() override;

 private:
  void Enter(int stateIndex);
  void Advance(std::int64_t stepUs);
  // Fires the pass's events up to the current time; false when a receiver changed the animator.
  bool FireDue(std::uint64_t serial);
  void Dispatch(const std::string& function);

  AnimatorController controller_;
  int state_ = -1;  // index into controller_.states
  std::int64_t lengthUs_ = 0;
  std::int64_t timeUs_ = 0;
  double carryUs_ = 0;                                        // the fraction of a microsecond not yet played
  std::vector<std::pair<std::int64_t, std::size_t>> events_;  // (time, index in clip), in time order
  std::size_t nextEvent_ = 0;                                 // first event not yet fired this pass
  int loops_ = 0;
  bool finished_ = false;
  std::uint64_t serial_ = 0;  // bumped on every state change, so a firing pass can tell
};

}  // namespace crease
