// The delivery (BallPhysics) and the struck ball (Projectile) on a bare rig of points.
#include <gtest/gtest.h>

#include <cmath>

#include "PresentationFixture.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/hub/EventSystem.h"
#include "game/presentation/BallPhysics.h"
#include "game/presentation/Projectile.h"

namespace crease {
namespace {

// The tolerance holds for each axis by itself. The default leaves room for float error summed over
// many frames.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The horizontal speed is distance over time; the vertical speed also makes up for the fall, half
// of gravity times the time. For (0, 0.5, 0) to (3, 0, 4) in 2 s that is 1.5 and 2 along the
// ground, and -0.25 + 9.81 = 9.56 up.
TEST(LaunchVelocityTest, LandsOnTheTargetAfterTheFlightTime) {
  struct Case {
    Vec3 origin, target;
    float time;
    Vec3 expected;
  };
  const Case cases[] = {
      {{0, 1, 0}, {10, 0, 0}, 1, {10, 3.905f, 0}},
      {{0, 0.5f, 0}, {3, 0, 4}, 2, {1.5f, 9.56f, 2}},
      {{2, 1, 3}, {2, 5, 3}, 1, {0, 4 + 4.905f, 0}},       // straight above: no horizontal speed
      {{2, 1, 3}, {2, 0, 3}, 0.5f, {0, -2 + 2.4525f, 0}},  // straight below
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "to (" << c.target.x << ", " << c.target.y << ", " << c.target.z << ")");
    const Vec3 v = Projectile::CalculateVelocity(c.target, c.origin, c.time, -9.81f);
    ExpectNear(v, c.expected);
    // The round trip: flying the computed velocity for the same time must end on the target, so
    // the two functions have to agree on the sign of gravity.
    ExpectNear(Projectile::PositionAt(c.origin, v, c.time, -9.81f), c.target);
  }
  // A longer flight to the same point is higher and slower.
  const Vec3 quick = Projectile::CalculateVelocity({30, 0, 0}, {}, 1);
  // Twice the time halves the horizontal speed, from 30 to 15, and needs more upward speed to stay
  // in the air.
  const Vec3 lofted = Projectile::CalculateVelocity({30, 0, 0}, {}, 2);
  EXPECT_GT(lofted.y, quick.y);
  EXPECT_LT(lofted.x, quick.x);
}

// Zero would divide by zero, and NaN fails every ordered comparison, so a plain test for "zero or
// less" would let it through. Only finiteness is required here, not a particular velocity.
TEST(LaunchVelocityTest, ABrokenFlightTimeGivesAFiniteVelocity) {
  for (float t : {0.0f, -1.0f, std::nanf("")}) {
    const Vec3 v = Projectile::CalculateVelocity({10, 0, 0}, {}, t);
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) << t;
  }
}

// A rig along the z axis: the hand at 4, the bounce point at 0, the contact point at -2. The ball
// covers 8 units a second, which is 8/60 or about 0.133 a frame, and the frame counts in the tests
// follow from that.
class BallFlightTest : public testing::PresentationTest {
 protected:
  void SetUp() override {
    PresentationTest::SetUp();
    release = engine->CreateObject("LeftBallInitPosition");
    release->transform().localPosition = {0, 0, 4};
    bounce = engine->CreateObject("LeftPinchPosition");
    delivery = engine->CreateObject("Ball_Physics")->AddComponent<BallPhysics>();
    delivery->LeftBallInitPosition = release;
    delivery->LeftPinchPosition = bounce;
    // The two factories give their balls different names, so Roots can count deliveries and struck
    // balls apart.
    delivery->Ball = [](Engine& e) { return e.CreateObject("newObject"); };
    // This listener only counts. The launch of the struck ball is not wired by the fixture, so
    // ContactRemovesTheDelivery shows that the components do it themselves.
    delivery->testing.AddListener([this] { ++contacts; });
    // Static, so it outlasts a test; setting it here undoes what an earlier test left behind.
    BallPhysics::BatHitPosition = {0, 0, -2};
    projectile = engine->CreateObject("Projectile")->AddComponent<Projectile>();
    projectile->projectile = [](Engine& e) { return e.CreateObject("Balls"); };
    projectile->DiceButtonBack.AddListener([this] { ++reversed; });
    engine->RunFrames(1);
  }

  void Release() { EventSystem::BallReleased.Raise("Left"); }
  // Needs a live delivery: liveBall is null before a release and again after contact.
  Vec3 BallAt() const { return delivery->liveBall->transform().position(); }
  // Counts top-level objects only; a ball still parented to something would be missed.
  std::size_t Roots(std::string_view name) const {
    std::size_t n = 0;
    for (std::size_t i = 0; i < engine->rootCount(); ++i) {
      n += engine->GetRoot(i)->name() == name ? 1 : 0;
    }
    return n;
  }

  GameObject* release = nullptr;
  GameObject* bounce = nullptr;
  BallPhysics* delivery = nullptr;
  Projectile* projectile = nullptr;
  int contacts = 0;
  int reversed = 0;
};

TEST_F(BallFlightTest, OnlyALeftReleaseBowlsABallThatNoLongerFollowsTheHand) {
  EventSystem::BallReleased.Raise("Right");
  EventSystem::BallReleased.Raise("");
  EXPECT_EQ(delivery->liveBall, nullptr);
  EXPECT_EQ(Roots("newObject"), 0u);

  Release();
  ASSERT_NE(delivery->liveBall, nullptr);
  EXPECT_TRUE(delivery->movingToPitch);
  EXPECT_EQ(delivery->liveBall->parent(), nullptr) << "detached from the release point";
  ExpectNear(BallAt(), {0, 0, 4});
  // The hand moves on after the release. A ball that was still its child, or that read its
  // position again, would jump with it.
  release->transform().localPosition = {5, 5, 5};
  ExpectNear(BallAt(), {0, 0, 4});
}

TEST_F(BallFlightTest, ReachesABouncePointFourUnitsAwayInHalfASecond) {
  Release();
  // 30 frames at 8 units a second cover exactly 4 units; the 30th starts 0.133 away, so the
  // phase ends in the 31st, the first to start less than 0.1 away.
  engine->RunFrames(30);
  EXPECT_TRUE(delivery->movingToPitch);
  ExpectNear(BallAt(), {0, 0, 0});
  engine->RunFrames(1);
  EXPECT_FALSE(delivery->movingToPitch);
  EXPECT_TRUE(delivery->movingToBat);
  EXPECT_NEAR(BallAt().z, -8.0f / 60, 1e-3f) << "the to-bat phase runs in the same frame";
}

TEST_F(BallFlightTest, AMovedContactPointRedirectsTheBallInTheNextFrame) {
  Release();
  // The bounce phase ends in the 31st frame, so after 32 the ball is two steps past the bounce, at
  // about z = -0.27.
  engine->RunFrames(32);
  ASSERT_TRUE(delivery->movingToBat);
  const Vec3 before = BallAt();
  // The new point has the ball's own z, so the next step must be all sideways. A target copied at
  // release would still pull the ball along z.
  BallPhysics::BatHitPosition = {3, 0, before.z};  // now straight across
  engine->RunFrames(1);
  const Vec3 moved = BallAt() - before;
  EXPECT_NEAR(moved.x, 8.0f / 60, 1e-3f);
  EXPECT_NEAR(moved.z, 0, 1e-4f);
}

TEST_F(BallFlightTest, ContactRemovesTheDeliveryAndLaunchesTheStruckBall) {
  projectile->shootPoint = {0, 0, -2};
  projectile->EndPoint = {10, 0, -2};
  projectile->flightTime = 1;
  Release();
  // 4 + 2 units: the ball sits on the contact point after 45 frames and is struck in the 46th.
  engine->RunFrames(45);
  EXPECT_EQ(contacts, 0);
  engine->RunFrames(1);
  EXPECT_EQ(contacts, 1);
  EXPECT_EQ(delivery->liveBall, nullptr);
  EXPECT_FALSE(delivery->movingToBat);
  ASSERT_NE(projectile->Balls, nullptr) << "launched in the projectile's step of the same frame";
  const auto* body = projectile->Balls->GetComponent<Rigidbody>();
  ASSERT_NE(body, nullptr);
  // Equal to the launch velocity itself, so gravity has not yet acted on the body in this frame.
  ExpectNear(body->velocity, Projectile::CalculateVelocity({10, 0, -2}, {0, 0, -2}, 1));
  // The launcher looks along the flight.
  const Vec3 look = projectile->transform().rotation() * Vec3{0, 0, 1};
  ExpectNear(look, body->velocity / body->velocity.Length());
  // Eleven points bound ten segments, and the last one is the landing point.
  EXPECT_EQ(projectile->lineVisual.size(), 11u);
  ExpectNear(projectile->lineVisual.back(), {10, 0, -2});
  engine->RunFrames(1);
  EXPECT_EQ(Roots("newObject"), 0u);
  EXPECT_EQ(contacts, 1);
}

TEST_F(BallFlightTest, ANewReleaseRemovesADeliveryStillOnItsWay) {
  Release();
  engine->RunFrames(5);
  Release();
  engine->RunFrames(1);
  EXPECT_EQ(Roots("newObject"), 1u) << "no ball left frozen in the air";
  // One step from the hand, about 3.87. The first ball, five frames further on, would be near 3.2.
  ExpectNear(BallAt(), {0, 0, 4 - 8.0f / 60});
}

// ShootBall only asks for a launch; the ball appears in the next frame. Two seconds are 120 frames
// from there: after 119 the ball is still live, and the next frame removes it and raises
// DiceButtonBack.
TEST_F(BallFlightTest, EachLaunchIsRemovedTwoSecondsLaterAndBringsTheDieBackOnce) {
  projectile->ShootBall();
  engine->RunFrames(1);
  ASSERT_NE(projectile->Balls, nullptr);
  engine->RunFrames(119);
  EXPECT_EQ(reversed, 0);
  engine->RunFrames(1);
  EXPECT_EQ(reversed, 1);
  EXPECT_EQ(projectile->Balls, nullptr);
  engine->RunFor(3);
  EXPECT_EQ(reversed, 1);
  EXPECT_EQ(Roots("Balls"), 0u);
}

TEST_F(BallFlightTest, ABallAlreadyGoneBringsNothingBack) {
  projectile->ShootBall();
  engine->RunFrames(1);
  // Removed from outside before its time. The timed removal then finds no ball and must not raise
  // DiceButtonBack, or the die would come back for a ball that is not there.
  engine->Destroy(projectile->Balls);
  engine->RunFrames(1);
  EXPECT_EQ(projectile->Balls, nullptr);
  engine->RunFor(3);
  EXPECT_EQ(reversed, 0);
  projectile->DestroyBall();  // with no launch pending
  EXPECT_EQ(reversed, 0);
}

// Balls points at the newest launch, so each removal has to remember its own ball. The first is
// launched in frame 1 and goes in frame 121; the second is launched in frame 62 and goes in frame
// 182. Removing whatever Balls holds would end the second flight a second early.
TEST_F(BallFlightTest, TwoLaunchesWithinTwoSecondsEachLiveTheirFullTime) {
  projectile->ShootBall();
  engine->RunFrames(1);
  GameObject* first = projectile->Balls;
  engine->RunFor(1);
  projectile->ShootBall();
  engine->RunFrames(1);
  EXPECT_NE(projectile->Balls, first);
  EXPECT_EQ(Roots("Balls"), 2u);
  engine->RunFor(1);
  EXPECT_EQ(reversed, 1);
  EXPECT_EQ(Roots("Balls"), 1u);
  ASSERT_NE(projectile->Balls, nullptr) << "the second ball flies on";
  engine->RunFor(1);
  EXPECT_EQ(reversed, 2);
  EXPECT_EQ(Roots("Balls"), 0u);
}

TEST_F(BallFlightTest, RecordsAForceWithoutMovingAnything) {
  delivery->DetectBallForce(BallForceEnum::Forward, Quat::AngleAxis(30, {0, 1, 0}), 12);
  // The second call replaces the magnitude, 12 by 7, but adds its flag to the first one's.
  delivery->DetectBallForce(BallForceEnum::Down, Quat{}, 7);
  EXPECT_TRUE(delivery->forward);
  EXPECT_TRUE(delivery->Down) << "flags are never cleared";
  EXPECT_FALSE(delivery->left || delivery->right);
  EXPECT_EQ(delivery->forceMagnitude, 7);
}

// The balls are roots of their own, so they do not go with the component's object by themselves;
// the components have to remove them. The static Instance pointers must also be cleared, or later
// code would reach a destroyed component.
TEST_F(BallFlightTest, RemovingTheComponentsRemovesTheirBalls) {
  Release();
  projectile->ShootBall();
  engine->RunFrames(1);
  engine->Destroy(delivery->gameObject());
  engine->Destroy(projectile->gameObject());
  engine->RunFrames(1);
  EXPECT_EQ(Roots("newObject"), 0u);
  EXPECT_EQ(Roots("Balls"), 0u);
  EXPECT_EQ(BallPhysics::Instance, nullptr);
  EXPECT_EQ(Projectile::Instance, nullptr);
}

}  // namespace
}  // namespace crease
