/*
 * Turns a BallReleased event into a ball that Update steers in two phases, first to the bounce
 * point and then to the bat, before handing over to Projectile. The flags movingToPitch and
 * movingToBat hold the phase, and liveBall is the one delivery tracked at a time. A LiveLink on
 * the ball resets all three if something else removes it, so the code here calls Forget before
 * destroying the ball itself.
 */
#include "game/presentation/BallPhysics.h"

#include "engine/Facades.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "game/hub/EventSystem.h"
#include "game/presentation/LiveLink.h"
#include "game/presentation/Projectile.h"

namespace crease {

BallPhysics::BallPhysics() {
  Instance = this;
}

BallPhysics::~BallPhysics() {
  if (Instance == this) {
    Instance = nullptr;
  }
}

void BallPhysics::OnEnable() {
  EventSystem::BallReleased.Subscribe(this, &BallPhysics::ReleasedBall);
}

void BallPhysics::OnDisable() {
  EventSystem::BallReleased.Unsubscribe(this, &BallPhysics::ReleasedBall);
}

void BallPhysics::OnDestroy() {
  // A delivery with nothing to move it would hang in the air.
  if (GameObject* ball = liveBall) {
    Forget();
    engine().Destroy(ball);
  }
}

void BallPhysics::Forget() {
  if (liveBall != nullptr) {
    if (auto* link = liveBall->GetComponent<LiveLink>()) {
      link->onGone = nullptr;
    }
    liveBall = nullptr;
  }
}

void BallPhysics::ReleasedBall(std::string bowlerType) {
  if (bowlerType != "Left") {
    return;
  }
  if (!Ball || LeftBallInitPosition == nullptr) {
    Log("BallPhysics: no ball template or release point; the delivery is not bowled");
    return;
  }
  GameObject* ball = Ball(engine());
  if (ball == nullptr) {
    return;
  }
  // Made at the hand, then let go of, so it no longer follows the release point.
  ball->SetParent(LeftBallInitPosition);
  ball->transform().localPosition = {};
  ball->transform().localRotation = {};
  // The world position is read while the ball is still parented. Once it has no parent its local
  // position is its world position, so writing the value back keeps it at the hand.
  const Vec3 at = ball->transform().position();
  ball->SetParent(nullptr);
  ball->transform().localPosition = at;
  // An earlier delivery still on its way would otherwise stay frozen where it was.
  if (GameObject* earlier = liveBall) {
    // Unhooked before it is destroyed, or the earlier ball's callback could clear liveBall and the
    // phase flags after they have passed to the new ball.
    Forget();
    engine().Destroy(earlier);
  }
  liveBall = ball;
  ball->AddComponent<LiveLink>()->onGone = [this] {
    liveBall = nullptr;
    movingToPitch = false;
    movingToBat = false;
  };
  movingToPitch = true;
  movingToBat = false;
}

bool BallPhysics::StepToward(Vec3 target) {
  Transform& t = liveBall->transform();
  const Vec3 position = t.position();
  direction = target - position;
  const float distance = direction.Length();
  const float step = speed * static_cast<float>(Time::deltaTime());
  // A step that would overshoot lands on the target instead. At speed 8 and a 0.02 s frame the
  // step is 0.16: from 1 away the ball moves to 0.84, while from 0.12 it lands but still returns
  // false, and the next call, starting at distance 0, returns true.
  if (distance <= step || distance == 0) {
    t.SetPosition(target);
  } else {
    t.SetPosition(position + direction * (step / distance));
  }
  return distance < kArrivedWithin;
}

void BallPhysics::Update() {
  if (liveBall == nullptr) {
    return;
  }
  if (movingToPitch) {
    // Without a bounce point the first phase heads straight for the contact point.
    const Vec3 bounce =
        LeftPinchPosition != nullptr ? LeftPinchPosition->transform().position() : BatHitPosition;
    if (StepToward(bounce)) {
      movingToPitch = false;
      movingToBat = true;
    }
  }
  // Not an else: in the frame the bounce is reached, the ball also takes its first step toward the
  // bat.
  if (movingToBat && StepToward(BatHitPosition)) {
    movingToBat = false;
    // Forget nulls liveBall, so the pointer is copied first for Destroy.
    GameObject* ball = liveBall;
    Forget();
    engine().Destroy(ball);
    if (Projectile::Instance != nullptr) {
      Projectile::Instance->ShootBall();
    }
    testing.Invoke();
  }
}

void BallPhysics::DetectBallForce(BallForceEnum force, Quat angles, float forceValue) {
  rotation = angles;
  forceMagnitude = forceValue;
  switch (force) {
    case BallForceEnum::Left:
      left = true;
      break;
    case BallForceEnum::Right:
      right = true;
      break;
    case BallForceEnum::Forward:
      forward = true;
      break;
    case BallForceEnum::Down:
      Down = true;
      break;
  }
}

}  // namespace crease
