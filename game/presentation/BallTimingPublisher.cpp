/*
 * Rebuilds the published BallInPlay from scratch each frame out of the state of BallPhysics and
 * Projectile, neither of which it changes. A delivery on its way gives a positive time to contact;
 * otherwise a struck ball gives a negative one, the time since. When both balls are live the
 * delivery sets the timing, though the struck ball's arc may still be published.
 */
#include "game/presentation/BallTimingPublisher.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/stage/BallInPlay.h"
#include "game/presentation/BallPhysics.h"
#include "game/presentation/Projectile.h"

namespace crease {

namespace {

bool Alive(const GameObject* o) {
  return o != nullptr && !o->destroyed();
}

}  // namespace

void BallTimingPublisher::LateUpdate() {
  if (published == nullptr) {
    return;
  }
  BallInPlay& out = *published;
  out.contact = BallPhysics::BatHitPosition;
  // Cleared before anything is worked out, so the early returns below leave no values from the
  // previous frame.
  out.timed = false;
  out.untilContact = 0;
  out.struck = false;
  out.struckBall = {};
  out.arc.clear();

  const BallPhysics* d = delivery;
  bool timedDelivery = false;
  if (d != nullptr && Alive(d->liveBall) && d->speed > 0) {
    const Vec3 at = d->liveBall->transform().position();
    const Vec3 bat = BallPhysics::BatHitPosition;
    // Stays negative unless a phase with a known path is found, which leaves the delivery untimed.
    float remaining = -1;
    if (d->movingToPitch && d->LeftPinchPosition != nullptr) {
      const Vec3 bounce = d->LeftPinchPosition->transform().position();
      remaining = Vec3::Distance(at, bounce) + Vec3::Distance(bounce, bat);
    } else if (d->movingToBat) {
      remaining = Vec3::Distance(at, bat);
    }
    if (remaining >= 0 && std::isfinite(remaining)) {
      out.timed = true;
      // BallPhysics ends a phase within kArrivedWithin of the target, so that distance is taken
      // off. With 4 to the bounce, 2 more to the bat and speed 8, this gives (6 - 0.1) / 8 =
      // 0.7375 s.
      out.untilContact = std::max(remaining - BallPhysics::kArrivedWithin, 0.0f) / d->speed;
      timedDelivery = true;
    }
  }

  const Projectile* p = struck;
  if (p == nullptr || !Alive(p->Balls)) {
    return;
  }
  // The flight path is dotted only while the launcher itself is in the scene's picture.
  if (p->isActiveAndEnabled() && p->lineVisual.size() >= 2) {
    out.arc.assign(p->lineVisual.begin(), p->lineVisual.end());
  }
  if (timedDelivery || p->lineVisual.empty()) {
    return;
  }
  const auto* body = p->Balls->GetComponent<Rigidbody>();
  const Vec3 v = body != nullptr ? body->velocity : Vec3{};
  const float across = std::sqrt(v.x * v.x + v.z * v.z);
  // Below this speed the division would give huge or infinite times, so a ball going nearly
  // straight up or down, or at rest, is not timed.
  if (across > 0.05f) {
    const Vec3 at = p->Balls->transform().position();
    // The first path point is the launch position. Gravity leaves horizontal speed alone, so
    // distance over speed gives the time: 5 along the ground at velocity x 3, z 4 is 5 / 5,
    // published as -1.
    Vec3 since = at - p->lineVisual.front();
    since.y = 0;
    out.timed = true;
    out.untilContact = -static_cast<double>(since.Length() / across);
    out.struck = true;
    out.struckBall = at;
  }
}

void BallTimingPublisher::OnDisable() {
  if (published != nullptr) {
    published->timed = false;
    published->struck = false;
    published->arc.clear();
  }
}

}  // namespace crease
