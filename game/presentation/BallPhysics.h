// The delivery: a ball released at the bowler's hand runs in straight lines at `speed` to the
// bounce point and on to the contact point, where it is removed and the struck ball is launched.
//
// Each frame the ball steps toward its current target; a phase ends in the frame that starts
// less than 0.1 from its target (the distance is measured before the step). The contact point is
// read afresh every frame, so a shot chosen while the ball is on its way redirects it.
#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Slot.h"
#include "game/hub/Enums.h"

namespace crease {

class BallPhysics : public Component {
 public:
  static constexpr float kArrivedWithin = 0.1f;

  static inline BallPhysics* Instance = nullptr;
  // Where the delivery meets the bat; set by the animation director when a shot is chosen.
  static inline Vec3 BatHitPosition{};

  BallPhysics();
  ~BallPhysics() override;

  GameObject* LeftBallInitPosition = nullptr;  // the release point
  GameObject* LeftPinchPosition = nullptr;     // the bounce point
  // The delivery ball's template: builds one active ball object and returns it.
  std::function<GameObject*(Engine&)> Ball;
  float speed = 8;                 // metres per second
  GameObject* liveBall = nullptr;  // the live delivery ball, or none
  Vec3 direction{};                // ball to current target, as last measured
  bool movingToPitch = false;
  bool movingToBat = false;
  Event<> testing;  // raised at the moment of contact

  // The last force recorded; nothing moves by it.
  bool left = false;
  bool right = false;
  bool forward = false;
  bool Down = false;
  Quat rotation{};
  float forceMagnitude = 50;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  void ReleasedBall(std::string bowlerType);
  void DetectBallForce(BallForceEnum force, Quat angles, float forceValue);

 private:
  // One step toward `target`; true when the ball started the step within kArrivedWithin of it.
  bool StepToward(Vec3 target);
  void Forget();  // lets go of the live ball without removing it
};

}  // namespace crease
