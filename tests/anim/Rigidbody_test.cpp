/*
 * Launches bodies with a known velocity and compares where they end up with positions worked out
 * by hand. Velocity and gravity take effect in fixed steps of 0.02 s, so expected values follow
 * the step sums, and comparisons with the exact arc allow for a step's error.
 */
#include "engine/physics/Rigidbody.h"

#include <cstdlib>

#include "common/EngineFixture.h"

namespace crease {
namespace {

class RigidbodyTest : public testing::EngineTest {
 protected:
  Rigidbody* Launch(Vec3 from, Vec3 velocity) {
    GameObject* ball = engine->CreateObject("Ball");
    ball->transform().localPosition = from;
    auto* body = ball->AddComponent<Rigidbody>();
    body->velocity = velocity;
    return body;
  }
};

TEST_F(RigidbodyTest, ALaunchFollowsTheFixedStepsUnderGravity) {
  Rigidbody* ball = Launch({0, 1, 0}, {3, 10, 0});
  engine->RunFor(1.0);  // exactly 50 fixed steps
  const Vec3 p = ball->transform().position();
  // Semi-implicit Euler, n steps of dt: y = y0 + n v dt + g dt^2 n(n+1)/2.
  constexpr float dt = 0.02f, g = -9.81f;
  constexpr int n = 50;
  // With these numbers the steps give 1 + 10 - 0.003924 x 1275, about 5.997. The exact arc gives
  // 6.095, so the 0.098 between them fits the 0.15 allowed below.
  EXPECT_NEAR(p.y, 1 + n * 10 * dt + g * dt * dt * n * (n + 1) / 2, 1e-3);
  EXPECT_NEAR(p.y, 1 + 10 - 9.81 / 2, 0.15) << "within a step's error of the exact arc";
  EXPECT_NEAR(p.x, 3.0, 1e-4) << "no force across";
  EXPECT_NEAR(ball->velocity.y, 10 - 9.81, 1e-3);

  // The top of the arc: v0 / g seconds, v0^2 / 2g metres above the start.
  Rigidbody* upright = Launch({}, {0, 9.81f, 0});
  float highest = 0;
  int highestStep = 0;
  for (int step = 1; step <= 100; ++step) {
    // A frame as long as one fixed step makes each pass of the loop one physics step.
    engine->Frame(kFixedStepUs);
    if (upright->transform().position().y > highest) {
      highest = upright->transform().position().y;
      highestStep = step;
    }
  }
  // Velocity reaches zero at step 50, so steps 49 and 50 end at almost the same height and
  // rounding decides which counts as the top.
  EXPECT_LE(std::abs(highestStep - 50), 1) << "within a step of 1 s";
  EXPECT_NEAR(highest, 9.81 / 2, 0.1);
}

TEST_F(RigidbodyTest, KinematicOrWeightlessBodiesTable) {
  struct Case {
    bool kinematic;
    bool gravity;
    Vec3 expected;  // after 0.5 s from the origin at 2 m/s along x
  };
  // A kinematic body ignores both its velocity and gravity. Without gravity the other one drifts 2
  // m/s x 0.5 s = 1 m and keeps its height.
  for (const Case& c : {Case{true, true, {0, 0, 0}}, Case{false, false, {1, 0, 0}}}) {
    Rigidbody* body = Launch({}, {2, 0, 0});
    body->isKinematic = c.kinematic;
    body->useGravity = c.gravity;
    engine->RunFor(0.5);
    const Vec3 p = body->transform().position();
    EXPECT_NEAR(p.x, c.expected.x, 1e-4) << c.kinematic;
    EXPECT_NEAR(p.y, c.expected.y, 1e-4) << c.kinematic;
    engine->Destroy(body->gameObject());
  }
}

TEST_F(RigidbodyTest, MovesInWorldSpaceUnderAMovedParent) {
  GameObject* stage = engine->CreateObject("Stage");
  stage->transform().localPosition = {10, 0, 0};
  // The quarter turn tells the two readings of velocity apart: taken in the parent's space, it
  // would move the ball along world z and leave x at 10.
  stage->transform().localRotation = Quat::AngleAxis(90, {0, 1, 0});
  GameObject* ball = engine->CreateObject("Ball", stage);
  auto* body = ball->AddComponent<Rigidbody>();
  body->useGravity = false;
  body->velocity = {1, 0, 0};
  engine->RunFor(1.0);
  EXPECT_NEAR(ball->transform().position().x, 11, 1e-4);
  EXPECT_NEAR(ball->transform().position().z, 0, 1e-4);
}

}  // namespace
}  // namespace crease
