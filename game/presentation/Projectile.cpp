/*
 * Launches struck balls and retires them in order. ShootBall only raises a flag; the next Update
 * calls Launch, which builds the ball, gives its Rigidbody the solved velocity, fills lineVisual
 * and schedules one DestroyBall. Each launch adds one entry to flights_ and each DestroyBall takes
 * one from the front, so the two must stay paired. Balls follows the latest launch only.
 */
#include "game/presentation/Projectile.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/presentation/LiveLink.h"

namespace crease {

namespace {

constexpr float kLevel = 0.00001f;  // horizontal distances at most this are straight up or down

// The rotation whose forward (+z) is `forward` and whose up leans to `up`.
Quat LookRotation(Vec3 forward, Vec3 up) {
  const float len = forward.Length();
  // Written as a negation so that a NaN length also ends here.
  if (!(len > 0)) {
    return {};
  }
  const Vec3 f = forward / len;
  // The cross product vanishes when forward is parallel to up, and dividing by its length below
  // would then fail.
  Vec3 r = Vec3::Cross(up, f);
  if (r.Length() < 1e-6f) {
    r = Vec3::Cross({0, 0, 1}, f);  // looking straight up or down: any level right will do
  }
  r = r / r.Length();
  const Vec3 u = Vec3::Cross(f, r);
  // Columns r, u, f of the rotation matrix, to a quaternion.
  const float m00 = r.x, m11 = u.y, m22 = f.z;
  // Each branch solves first for a quaternion component that is large enough to divide by, w when
  // the trace is positive and otherwise the one with the largest diagonal entry. For no rotation
  // the trace is 3, s is 4 and w is 1.
  const float trace = m00 + m11 + m22;
  Quat q;
  if (trace > 0) {
    const float s = std::sqrt(trace + 1) * 2;
    q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1 + m00 - m11 - m22) * 2;
    q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1 + m11 - m00 - m22) * 2;
    q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
  } else {
    const float s = std::sqrt(1 + m22 - m00 - m11) * 2;
    q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
  }
  return q;
}

}  // namespace

Projectile::Projectile() {
  Instance = this;
}

Projectile::~Projectile() {
  if (Instance == this) {
    Instance = nullptr;
  }
}

Vec3 Projectile::CalculateVelocity(Vec3 target, Vec3 origin, float time, float gravityY) {
  const float t = time > kMinFlightTime ? time : kMinFlightTime;  // also catches NaN
  const Vec3 d = target - origin;
  const float horizontal = std::sqrt(d.x * d.x + d.z * d.z);
  const Vec3 u = horizontal > kLevel ? Vec3{d.x, 0, d.z} / horizontal : Vec3{};
  const float s = horizontal / t;
  // Solves d.y = w * t - g * t * t / 2 for w. With an offset of (30, -1, 40), 2 s and gravity
  // 9.81, the horizontal speed is 50 / 2 = 25 and w is -0.5 + 9.81 = 9.31, giving (15, 9.31, 20).
  // PositionAt at 2 s then gives y = 18.62 - 19.62 = -1, as asked.
  const float w = d.y / t + 0.5f * std::abs(gravityY) * t;
  return {u.x * s, w, u.z * s};
}

Vec3 Projectile::PositionAt(Vec3 origin, Vec3 velocity, float tau, float gravityY) {
  return {origin.x + velocity.x * tau, origin.y + velocity.y * tau - 0.5f * std::abs(gravityY) * tau * tau,
          origin.z + velocity.z * tau};
}

void Projectile::Start() {
  lineSegment = std::clamp(lineSegment, 0, kMaxLineSegment);
  lineVisual.assign(static_cast<std::size_t>(lineSegment) + 1, Vec3{});
}

void Projectile::ShootBall() {
  // Several calls before the next Update merge into a single launch.
  launchDue = true;
}

void Projectile::Update() {
  if (launchDue) {
    launchDue = false;
    Launch();
  }
}

void Projectile::Launch() {
  if (!projectile) {
    Log("Projectile: no ball template; nothing is launched");
    return;
  }
  GameObject* ball = projectile(engine());
  if (ball == nullptr) {
    return;
  }
  auto* body = ball->GetComponent<Rigidbody>();
  if (body == nullptr) {
    body = ball->AddComponent<Rigidbody>();
  }
  // A body that ignores gravity gets a straight path, because the solver and the path points both
  // use this same value.
  const float g = body->useGravity ? body->gravity.y : 0.0f;
  const Vec3 v = CalculateVelocity(EndPoint, shootPoint, flightTime, g);
  transform().SetRotation(LookRotation(v, {0, 1, 0}));
  ball->transform().SetPosition(shootPoint);
  ball->transform().SetRotation({});
  body->velocity = v;

  // Clamped again because lineSegment is public and may have changed since Start.
  const int segments = std::clamp(lineSegment, 0, kMaxLineSegment);
  lineVisual.resize(static_cast<std::size_t>(segments) + 1);
  for (int i = 0; i <= segments; ++i) {
    // With 10 segments and a flight time of 1, point 3 lies at 0.3 s. Zero segments leave just the
    // launch point and avoid 0 / 0.
    const float tau =
        segments == 0 ? 0.0f : static_cast<float>(i) / static_cast<float>(segments) * flightTime;
    lineVisual[static_cast<std::size_t>(i)] = PositionAt(shootPoint, v, tau, g);
  }

  const std::uint64_t id = nextFlight_++;
  flights_.push_back({id, ball});
  Balls = ball;
  ball->AddComponent<LiveLink>()->onGone = [this, id, ball] {
    // The entry is emptied, not erased, so the DestroyBall already scheduled for this launch uses
    // up its own entry and not the next ball's.
    for (Flight& f : flights_) {
      if (f.id == id) {
        f.ball = nullptr;
      }
    }
    if (Balls == ball) {
      Balls = nullptr;
    }
  };
  Invoke("DestroyBall", kBallLife, [this] { DestroyBall(); });
}

void Projectile::Forget(Flight& flight) {
  if (flight.ball != nullptr) {
    if (auto* link = flight.ball->GetComponent<LiveLink>()) {
      link->onGone = nullptr;
    }
    if (Balls == flight.ball) {
      Balls = nullptr;
    }
    flight.ball = nullptr;
  }
}

void Projectile::DestroyBall() {
  if (flights_.empty()) {
    return;
  }
  // Copied and popped before the event is raised, so listeners find the queue already without this
  // flight.
  Flight flight = flights_.front();
  flights_.pop_front();
  GameObject* ball = flight.ball;
  if (ball == nullptr) {
    return;  // already gone: nothing to bring back
  }
  Forget(flight);
  DiceButtonBack.Invoke();
  engine().Destroy(ball);
}

void Projectile::OnDestroy() {
  for (Flight& f : flights_) {
    if (GameObject* ball = f.ball) {
      // Drops the callback too, which captures this component and must not outlive it.
      Forget(f);
      engine().Destroy(ball);
    }
  }
  flights_.clear();
}

}  // namespace crease
