// The struck ball: launched from the contact point with the one velocity that brings it, under
// gravity alone, to the landing point after the flight time; removed 2 s after its launch, which
// is when the die button comes back (DiceButtonBack).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Slot.h"

namespace crease {

class Projectile : public Component {
 public:
  static constexpr double kBallLife = 2.0;
  static constexpr float kMinFlightTime = 0.01f;  // a shorter or broken time would divide by zero
  static constexpr int kMaxLineSegment = 1000;

  static inline Projectile* Instance = nullptr;

  Projectile();
  ~Projectile() override;

  // The struck ball's template: builds one active ball object (a Rigidbody is added if it has none).
  std::function<GameObject*(Engine&)> projectile;
  Vec3 shootPoint{};
  Vec3 EndPoint{};
  float flightTime = 1;
  int lineSegment = 10;
  // The flight path's points, lineSegment + 1 of them, computed at each launch. Not drawn.
  std::vector<Vec3> lineVisual;
  GameObject* Balls = nullptr;  // the live struck ball last launched, or none
  bool launchDue = false;       // a launch is due in the next per-frame step
  Event<> DiceButtonBack;       // the struck ball has been removed

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void ShootBall();
  void DestroyBall();

  // The velocity that carries a body from `origin` to `target` in `time` seconds under a gravity
  // whose vertical part is `gravityY` (its magnitude is used). A target straight above or below
  // gives no horizontal speed.
  static Vec3 CalculateVelocity(Vec3 target, Vec3 origin, float time, float gravityY = -9.81f);
  // Where that body is `tau` seconds after launch.
  static Vec3 PositionAt(Vec3 origin, Vec3 velocity, float tau, float gravityY = -9.81f);

 private:
  struct Flight {
    std::uint64_t id;
    GameObject* ball;  // null once it is gone
  };

  void Launch();
  void Forget(Flight& flight);

  // Every launch's ball in launch order, each removed by the DestroyBall due for it, so a second
  // launch within 2 s neither cuts the first ball's life short nor leaves it flying.
  std::deque<Flight> flights_;
  std::uint64_t nextFlight_ = 0;
};

}  // namespace crease
