// Value tweens: a component that moves a value from a start to an end over a duration, with an
// ease and loops (a button's looping pulse, a label's punch).
//
//   auto* pulse = button->gameObject()->AddComponent<Tween>();
//   pulse->SetScale({1, 1, 1}, {1.1f, 1.1f, 1});
//   pulse->duration = 0.5; pulse->loops = -1; pulse->loopType = LoopType::Yoyo;
//   pulse->Play();  ...  pulse->Pause();
//
// A tween advances in its own Update by the frame's step, in integer microseconds, so it stops
// with its object: a hidden button's pulse waits where it was. A new tween is paused at its start
// until Play (or autoPlay, before its first Update).
#pragma once

#include <cstdint>
#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Slot.h"

namespace crease {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InOutSine,
  OutBack,  // overshoots the end a little and settles
  Punch,    // out to the end value and back to the start
};

// The eased fraction for t in 0..1 (t outside is held to it).
float Evaluate(Ease ease, float t);

enum class LoopType {
  Restart,  // every pass runs from the start to the end
  Yoyo,     // passes alternate: start to end, then end to start
};

class Tween : public Component {
 public:
  double duration = 1;  // seconds of one pass
  Ease ease = Ease::Linear;
  int loops = 1;  // passes to run (0 counts as 1); below 0: forever
  LoopType loopType = LoopType::Restart;
  bool autoPlay = false;  // plays from its first frame unless Play, Pause, Rewind or Restart came first
  Event<> onComplete;     // once, when the last pass ends

  // What the tween moves; the last one set counts.
  void SetFloat(float from, float to, std::function<void(float)> apply);
  void SetVec3(Vec3 from, Vec3 to, std::function<void(Vec3)> apply);
  void SetScale(Vec3 from, Vec3 to);  // this object's local scale
  void SetLocalPosition(Vec3 from, Vec3 to);

  void Play();     // resumes from where it is; a completed tween stays complete (Restart it)
  void Pause();    // holds the current value
  void Rewind();   // back to the start value, paused
  void Restart();  // from the start value, playing

  bool isPlaying() const { return playing_; }
  bool isComplete() const { return complete_; }
  double elapsed() const;  // seconds played since the start, across passes

  void Start() override;
  void Update() override;

 private:
  void Apply() const;

  std::function<void(float)> apply_;  // takes the eased fraction
  std::int64_t elapsedUs_ = 0;
  bool playing_ = false;
  bool complete_ = false;
  bool controlled_ = false;  // a call to Play, Pause, Rewind or Restart overrides autoPlay
};

}  // namespace crease
