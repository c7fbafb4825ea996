// What the stage draws, read without a window: the built stage acting whole balls out on a
// headless engine, gathered frame by frame as the GL pass gathers it.
#include "render/StageScene.h"
#include "common/Lookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "CountedAllocations.h"
#include "common/ContentFixture.h"
#include "common/EngineFixture.h"
#include "content/AnimationContent.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Rigidbody.h"
#include "engine/stage/StageCamera.h"
#include "game/hub/Enums.h"
#include "game/hub/EventSystem.h"
#include "game/presentation/BallPhysics.h"
#include "game/presentation/Projectile.h"
#include "render/StageMeshes.h"
#include "render/StagePoses.h"
#include "scenes/gameplay/Stage.h"

namespace crease::render {
namespace {

// Both Collect and the direct CollectStage calls use this aspect, so frames gathered either way
// can be compared.
constexpr float kAspect = 16.0f / 9;

// Projects p onto the line through a and b, then clamps the share t to 0..1 so that a point past
// an end is measured to that end. With a = (0,0,0), b = (0,2,0) and p = (1,3,0), t is 6/4, clamped
// to 1, and the result is the distance to b, about 1.41. A segment of no length gives t = 0, the
// distance to a, instead of a division by zero.
float DistanceToSegment(Vec3 p, Vec3 a, Vec3 b) {
  const Vec3 ab = b - a;
  const float len2 = Vec3::Dot(ab, ab);
  const float t = len2 > 0 ? std::clamp(Vec3::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return Vec3::Distance(p, a + ab * t);
}

// The angle in degrees between two rotations.
float AngleBetween(Quat a, Quat b) {
  // A quaternion and its negative are the same rotation, so the sign of the dot product is
  // dropped; otherwise two equal rotations could read as 360 degrees apart.
  const float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  // The dot product is the cosine of half the angle, hence the doubling: a quarter turn against
  // identity gives 0.7071, so acos 0.785, doubled 1.571 radians, 90 degrees. Rounding can push the
  // dot product just above 1, where acos would return NaN, so it is capped.
  return 2 * std::acos(std::min(d, 1.0f)) * 57.2957795f;
}

class StageSceneTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    // The backend goes in before the stage is built, so whatever the building or the first frame
    // plays already has one to go to.
    Audio::SetBackend(std::make_unique<NullAudioBackend>());
    testing::FreshAssets();
    stage = BuildStage(*engine, nullptr);
    // One frame runs before a test body starts, so tests read a stage that has been through an
    // update and not one that was only just built.
    engine->RunFrames(1);
  }
  void TearDown() override {
    // The base teardown runs while the audio backend is still installed; swapping these two lines
    // would leave it without one.
    EngineTest::TearDown();
    Audio::SetBackend(nullptr);
  }

  // Gathers into a new frame on each call, so the result stays independent of later calls but the
  // call allocates. The allocation test therefore reuses its own frame and calls CollectStage
  // directly.
  StageFrame Collect() const {
    StageFrame frame;
    CollectStage(*engine, kAspect, frame);
    return frame;
  }

  // One ball as the match bowls it: the tap raises BowlerFunc and the dice settle 1.05 s later.
  // `each` sees every frame after it has run, with the seconds since the tap.
  template <class EachFrame>
  void Deliver(BatsmanEnums outcome, double seconds, EachFrame each) {
    EventSystem::BallOutcome = BatsmanEnums::None;
    const double tap = Now();
    EventSystem::BowlerFunc.Raise(BowlerEnum::Fast);
    while (Now() - tap < seconds) {
      engine->RunFrames(1);
      if (Now() - tap >= 1.05 - 1e-9) {
        EventSystem::BallOutcome = outcome;
      }
      each(Now() - tap);
    }
  }

  double Now() const { return static_cast<double>(engine->nowUs()) / 1e6; }

  static Vec3 Joint(const StageFrame& frame, const GameObject* figure, std::string_view path) {
    const GameObject* o = figure->Find(path);
    const PosedTransform* p = o != nullptr ? frame.Find(o) : nullptr;
    EXPECT_NE(p, nullptr) << path;
    return p != nullptr ? p->position : Vec3{};
  }

  Stage stage;
};

TEST(StagePoses, EveryAuthoredStateReadsAsTheFamilyItsNameSays) {
  struct Case {
    FigureRole role;
    std::string_view state;
    PoseFamily family;
  };
  // Besides the usual names, the table pins the fallbacks, which differ by role: an unknown
  // batsman state is a Drive, an unknown umpire state a Stance. It also holds a name with mixed
  // case, and two names, Forward_Defence and Dead_Bat, that share one family.
  const Case cases[] = {
      {FigureRole::Batsman, "Idle", PoseFamily::Stance},
      {FigureRole::Batsman, "Cover_Drive", PoseFamily::Drive},
      {FigureRole::Batsman, "Straight_Drive", PoseFamily::Drive},
      {FigureRole::Batsman, "Pull_Shot", PoseFamily::Pull},
      {FigureRole::Batsman, "Lofted_Drive", PoseFamily::Loft},
      {FigureRole::Batsman, "Slog_Sweep", PoseFamily::Sweep},
      {FigureRole::Batsman, "Hook_Shot", PoseFamily::Hook},
      {FigureRole::Batsman, "Push_Shot", PoseFamily::Push},
      {FigureRole::Batsman, "Flick_Shot", PoseFamily::Flick},
      {FigureRole::Batsman, "Cut_Shot", PoseFamily::Cut},
      {FigureRole::Batsman, "Forward_Defence", PoseFamily::Defend},
      {FigureRole::Batsman, "Back_Defence", PoseFamily::BackDefend},
      {FigureRole::Batsman, "Dead_Bat", PoseFamily::Defend},
      {FigureRole::Batsman, "Bowled_Miss", PoseFamily::WicketMiss},
      {FigureRole::Batsman, "Bowled_Edge", PoseFamily::WicketEdge},
      {FigureRole::Batsman, "Bowled_Beaten", PoseFamily::WicketBeaten},
      {FigureRole::Batsman, "shoulder_arms_LEAVE", PoseFamily::Leave},
      {FigureRole::Batsman, "Reverse_Scoop", PoseFamily::Drive},  // nothing known: a plain swing
      {FigureRole::Bowler, "Idle", PoseFamily::Stance},
      {FigureRole::Bowler, "Fast_One", PoseFamily::Delivery},
      {FigureRole::Umpire, "Idle", PoseFamily::Stance},
      {FigureRole::Umpire, "Signal_Four", PoseFamily::SignalFour},
      {FigureRole::Umpire, "Signal_Six", PoseFamily::SignalSix},
      {FigureRole::Umpire, "Signal_Out", PoseFamily::SignalOut},
      {FigureRole::Umpire, "Signal_Dot", PoseFamily::SignalDot},
      {FigureRole::Umpire, "Signal_Runs", PoseFamily::SignalRuns},
      {FigureRole::Umpire, "Yawn", PoseFamily::Stance},
      {FigureRole::Stumps, "Standing", PoseFamily::StumpsStanding},
      {FigureRole::Stumps, "Stumps_Off", PoseFamily::StumpsOff},
      {FigureRole::Stumps, "Stumps_Middle", PoseFamily::StumpsMiddle},
      {FigureRole::Stumps, "Stumps_Leg", PoseFamily::StumpsLeg},
  };
  for (const Case& c : cases) {
    // The names are compared instead of the enum values so that a failure prints readable
    // families.
    EXPECT_EQ(FamilyName(ClassifyState(c.role, c.state).family), FamilyName(c.family)) << c.state;
  }
  // Only the sign of aim is pinned, positive to the off side and negative to the leg side; its
  // size can be tuned without touching this test.
  EXPECT_GT(ClassifyState(FigureRole::Batsman, "Cover_Drive").aim, 0) << "a cover drive goes to the off side";
  EXPECT_LT(ClassifyState(FigureRole::Batsman, "Pull_Shot").aim, 0) << "a pull goes to the leg side";
}

// Every state the content gives the figures moves them away from their waiting pose.
TEST_F(StageSceneTest, EveryAuthoredStateMovesItsFigure) {
  const AnimationContent& content = AuthoredAnimations();
  struct Figure {
    GameObject* object;
    FigureRole role;
    const AnimatorController* states;
  };
  const Figure figures[] = {{stage.batsmen, FigureRole::Batsman, &content.Batsmen},
                            {stage.bowler, FigureRole::Bowler, &content.bowler},
                            {stage.umpire, FigureRole::Umpire, &content.Umpire},
                            {stage.stumps, FigureRole::Stumps, &content.Stumps}};
  // Fills a PoseMoment by hand for a chosen share of the clip, so the poses are worked out without
  // playing an animator: a share of 0.25 in a clip of 2 s gives a time of 0.5 s.
  auto poseAt = [](const Figure& f, const AnimatorState& s, double share) {
    PoseMoment m;
    m.state = s.name;
    m.length = s.clip.length;
    m.time = s.clip.length * share;
    m.loops = 1;
    for (const AnimationEvent& e : s.clip.events) {
      if (e.function == "ReleasedBallEvent") {
        // The release time comes from the clip's own event; a clip without that event leaves the
        // field at its default.
        m.releaseAt = e.time;
      }
    }
    // The wicket has its own rig and pose function, but both branches yield a FigurePose, so the
    // comparison below treats stumps and people alike.
    return f.role == FigureRole::Stumps ? PoseWicket(WicketRig::From(*f.object), m)
                                        : PoseFigure(f.role, FigureRig::From(*f.object), m);
  };
  for (const Figure& f : figures) {
    // The default state, sampled halfway through its clip, is the reference that the figure's
    // other states are measured against.
    const AnimatorState* waiting = f.states->Find(f.states->defaultState);
    ASSERT_NE(waiting, nullptr);
    const FigurePose rest = poseAt(f, *waiting, 0.5);
    for (const AnimatorState& s : f.states->states) {
      // The waiting state is the reference itself, so it cannot be expected to differ from it.
      if (s.name == waiting->name) {
        continue;
      }
      // Some moment of the clip shows a joint turned or moved well away from the waiting pose.
      float most = 0;
      // Four moments are tried because a clip may begin and end near the waiting pose; the largest
      // movement over them and over the joints decides.
      for (const double share : {0.25, 0.4, 0.5, 0.75}) {
        // The loop binds to a member of the temporary pose, which keeps the whole pose alive while
        // the loop runs. Reaching the joints through a function that returns a reference would
        // not.
        for (const JointPose& j : poseAt(f, s, share).joints) {
          // A pose need not list a joint. One missing from the waiting pose counts as unturned and
          // unmoved, so a joint that only the other state touches is still measured.
          const JointPose* r = rest.Find(j.joint);
          const Quat restRotation = r != nullptr ? r->rotation : Quat{};
          const Vec3 restOffset = r != nullptr ? r->offset : Vec3{};
          most = std::max({most, AngleBetween(j.rotation, restRotation),
                           Vec3::Distance(j.offset, restOffset) * 200});  // 5 cm counts as 10 degrees
        }
      }
      // With the scaling above, 20 means a joint turned by more than 20 degrees or moved by more
      // than 10 cm (0.1 * 200).
      EXPECT_GT(most, 20) << f.object->name() << " in " << s.name << " barely moves";
    }
  }
}

TEST_F(StageSceneTest, DrawingReadsTheSceneAndNeverWritesIt) {
  // Mid-ball: the batsman in his shot, the umpire signalling, the struck ball in the air.
  Deliver(BatsmanEnums::Four, 3.8, [](double) {});
  // Guards the setup: without a struck ball in the air, the comparison below would pass without
  // covering the flight.
  ASSERT_NE(stage.projectile->Balls, nullptr);

  struct Snapshot {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
    bool active;
  };
  // The keys are raw pointers, which stay good because no engine frame runs between this snapshot
  // and the comparison, so nothing is destroyed in between.
  std::map<const GameObject*, Snapshot> before;
  std::vector<const GameObject*> open;
  for (std::size_t i = 0; i < engine->rootCount(); ++i) {
    open.push_back(engine->GetRoot(i));
  }
  // Walks the tree with an explicit stack. Children are followed whatever their parent's active
  // flag says, so hidden objects are compared too.
  while (!open.empty()) {
    const GameObject* o = open.back();
    open.pop_back();
    before[o] = {o->transform().localPosition, o->transform().localRotation, o->transform().localScale,
                 o->activeSelf()};
    for (std::size_t i = 0; i < o->childCount(); ++i) {
      open.push_back(o->GetChild(i));
    }
  }
  const std::string batsmanState = stage.batsmen->GetComponent<Animator>()->currentState();
  const double batsmanTime = stage.batsmen->GetComponent<Animator>()->time();

  // Two gathers with no engine frame between them: a write to the scene would show in the
  // snapshot, and state carried over from the first gather would show as a difference in the
  // second.
  const StageFrame first = Collect();
  const StageFrame second = Collect();

  for (const auto& [o, s] : before) {
    EXPECT_EQ(o->transform().localPosition, s.position) << o->Path();
    EXPECT_EQ(o->transform().localRotation, s.rotation) << o->Path();
    EXPECT_EQ(o->transform().localScale, s.scale) << o->Path();
    EXPECT_EQ(o->activeSelf(), s.active) << o->Path();
  }
  EXPECT_EQ(stage.batsmen->GetComponent<Animator>()->currentState(), batsmanState);
  EXPECT_EQ(stage.batsmen->GetComponent<Animator>()->time(), batsmanTime);
  // The same state draws the same picture.
  ASSERT_EQ(first.items.size(), second.items.size());
  for (std::size_t i = 0; i < first.items.size(); ++i) {
    // The matrices are compared exactly, with no tolerance, since the same input must go through
    // the same arithmetic.
    EXPECT_EQ(first.items[i].model.m, second.items[i].model.m) << i;
  }
  // The pose went onto the copy: the batsman's arm is drawn turned while his joint is not.
  const GameObject* arm = stage.batsmen->Find("Hips/Torso/RightArm");
  EXPECT_EQ(arm->transform().localRotation, Quat{});
  // Both sides are world rotations, so the turn of the hips and torso in the scene is included and
  // the difference is what the pose added to the drawn copy.
  EXPECT_GT(AngleBetween(first.Find(arm)->rotation, arm->transform().rotation()), 10);
}

// The bowler's hand is where the delivery appears, and the bat's blade is where the ball is
// struck from, for every shot of every outcome.
// Gathering the stage runs every drawn frame: once a ball has been acted out, gathering the next
// one frame by frame (the bowler's run, the swing, the struck ball's flight path) allocates nothing.
TEST_F(StageSceneTest, GatheringASteadyFrameAllocatesNothing) {
  // One frame is reused for both balls so that its containers keep the capacity they have grown; a
  // frame made inside the callback would allocate each time.
  StageFrame frame;
  std::size_t frames = 0, flying = 0, allocations = 0;
  // The first ball is the warm-up and is not counted. The second has the same outcome and length,
  // so it should need no more room than the first left behind.
  for (const bool counted : {false, true}) {
    Deliver(BatsmanEnums::Six, 4.5, [&](double) {
      // The count is read right before and right after the gather, which leaves out what the
      // engine's own step allocates.
      const std::size_t before = testing::AllocationsOnThisThread();
      CollectStage(*engine, kAspect, frame);
      if (counted) {
        allocations += testing::AllocationsOnThisThread() - before;
        ++frames;
        // Counts the frames with a flight path, so that a total of zero allocations cannot come
        // from a ball that never flew.
        flying += frame.flightPath.empty() ? 0 : 1;
      }
    });
  }
  EXPECT_GT(flying, 0u) << "the struck ball was never in the air";
  EXPECT_EQ(allocations, 0u) << "over " << frames << " frames";
  // The positive control: the count sees an allocation.
  const std::size_t before = testing::AllocationsOnThisThread();
  // A new frame has no capacity yet, so gathering into it has to allocate. If the counter misses
  // this, the zero above proves nothing.
  StageFrame fresh;
  CollectStage(*engine, kAspect, fresh);
  EXPECT_GT(testing::AllocationsOnThisThread(), before);
}

TEST_F(StageSceneTest, TheHandReleasesTheBallAndTheBatMeetsIt) {
  const GameObject* releasePoint = engine->Find("*/LeftBallInitPosition");
  ASSERT_NE(releasePoint, nullptr);
  const float armLength = FigureRig::From(*stage.bowler).armLength;
  for (const BatsmanEnums outcome :
       {BatsmanEnums::Four, BatsmanEnums::Six, BatsmanEnums::Runs, BatsmanEnums::Dot}) {
    for (int variant = 0; variant < 3; ++variant) {
      SCOPED_TRACE(std::string(ToString(outcome)) + " ball " + std::to_string(variant));
      bool released = false, struck = false;
      std::string shot;
      Deliver(outcome, 6.0, [&](double) {
        if (!released && stage.ballPhysics->liveBall != nullptr) {
          released = true;
          const StageFrame frame = Collect();
          const PosedTransform* arm = frame.Find(stage.bowler->Find("Hips/Torso/RightArm"));
          ASSERT_NE(arm, nullptr);
          const Vec3 hand = arm->position + arm->rotation * Vec3{0, -armLength, 0};
          EXPECT_LT(Vec3::Distance(hand, releasePoint->transform().position()), 0.3f);
        }
        if (!struck && stage.projectile->Balls != nullptr) {
          struck = true;
          shot = stage.batsmen->GetComponent<Animator>()->currentState();
          const StageFrame frame = Collect();
          const StageItem* bat = frame.ItemOf(stage.batsmen->Find("Hips/Torso/RightArm/Bat"));
          ASSERT_NE(bat, nullptr);
          const Vec3 ball = stage.projectile->lineVisual.front();  // where it was struck from
          EXPECT_LT(DistanceToSegment(ball, bat->model.Point({0, 0.5f, 0}), bat->model.Point({0, -0.5f, 0})),
                    0.25f)
              << shot;
        }
      });
      EXPECT_TRUE(released);
      EXPECT_TRUE(struck);
    }
  }
}

TEST_F(StageSceneTest, TheStumpThatIsHitStandsUntilTheBallArrivesThenIsKnockedBack) {
  const WicketRig rig = WicketRig::From(*stage.stumps);
  ASSERT_EQ(rig.stumps.size(), 3u);
  Animator* stumps = stage.stumps->GetComponent<Animator>();
  double launched = -1;
  float tiltBefore = -1, tiltAfter = -1, othersAfter = 0;
  std::string fall;
  Deliver(BatsmanEnums::Out, 5.0, [&](double t) {
    if (fall.empty() && stumps->currentState() != stumps->controller().defaultState) {
      fall = stumps->currentState();
    }
    if (launched < 0 && stage.projectile->Balls != nullptr) {
      launched = t;
    }
    if (fall.empty()) {
      return;
    }
    // Off (+x), middle or leg stump, as the state says.
    const std::size_t struck = fall.find("Off") != std::string::npos   ? 2
                               : fall.find("Leg") != std::string::npos ? 0
                                                                       : 1;
    const StageFrame frame = Collect();
    auto tilt = [&](std::size_t i) {
      const GameObject* s = stage.stumps->Child(rig.stumps[i].name);
      return AngleBetween(frame.Find(s)->rotation, s->transform().rotation());
    };
    if (launched < 0 && stage.ballPhysics->liveBall != nullptr) {
      tiltBefore = tilt(struck);  // the fall has begun, the ball is still on its way: the last such frame
    }
    if (launched > 0 && tiltAfter < 0 && t > launched + 0.45) {
      tiltAfter = tilt(struck);
      othersAfter = std::max(tilt((struck + 1) % 3), tilt((struck + 2) % 3));
    }
  });
  ASSERT_FALSE(fall.empty());
  EXPECT_GE(tiltBefore, 0) << "the stumps' fall started while the ball was still on its way";
  EXPECT_LT(tiltBefore, 1) << fall;
  EXPECT_GT(tiltAfter, 45) << fall;
  EXPECT_LT(othersAfter, 20) << fall;
}

TEST_F(StageSceneTest, TheBroadcastCameraLooksDownThePitchUntilTheSceneBringsItsOwn) {
  const StageFrame frame = Collect();
  EXPECT_FALSE(frame.camera.fromScene);
  const Mat4 viewProj = frame.camera.projection * frame.camera.view;
  const Vec3 batsman = stage.batsmen->transform().position();
  const Vec3 release = testing::MustFind(*engine, "*/LeftBallInitPosition").transform().position();
  float wBatsman = 0, wRelease = 0;
  const Vec3 head = viewProj.Project(batsman + Vec3{0, 1.8f, 0}, &wBatsman);
  const Vec3 hand = viewProj.Project(release, &wRelease);
  for (const Vec3 p : {head, hand}) {
    EXPECT_LT(std::fabs(p.x), 0.9f);
    EXPECT_LT(std::fabs(p.y), 0.9f);
  }
  EXPECT_GT(wBatsman, wRelease) << "behind the bowler: he is nearer than the batsman";
  EXPECT_LT(hand.y, head.y) << "the bowler's hand below the batsman in the picture";
  EXPECT_GT(frame.camera.eye.y, 3) << "raised";

  GameObject* camera = engine->CreateObject("StageCamera");
  camera->transform().localPosition = {5, 2, -10};
  camera->transform().localRotation = StageCamera::LookAt({5, 2, -10}, batsman);
  camera->AddComponent<StageCamera>()->fieldOfView = 50;
  const StageFrame own = Collect();
  EXPECT_TRUE(own.camera.fromScene);
  EXPECT_EQ(own.camera.eye, (Vec3{5, 2, -10}));
  EXPECT_EQ(own.camera.fieldOfView, 50);
  const Vec3 centre = (own.camera.projection * own.camera.view).Project(batsman);
  EXPECT_NEAR(centre.x, 0, 1e-3);
  EXPECT_NEAR(centre.y, 0, 1e-3);
}

TEST_F(StageSceneTest, TheFlightPathFollowsTheStruckBallsArcWhileItFlies) {
  bool checked = false;
  std::size_t beforeLaunch = 0, afterRemoval = 0;
  Deliver(BatsmanEnums::Six, 6.0, [&](double t) {
    const Projectile& p = *stage.projectile;
    // Balls is null both before the launch and after the removal, and the three-second mark tells
    // the two apart. An early or late launch would only move frames between the two sums, and both
    // must be zero.
    if (p.Balls == nullptr) {
      (t < 3 ? beforeLaunch : afterRemoval) += Collect().flightPath.size();
      return;
    }
    if (checked) {
      return;
    }
    checked = true;
    const StageFrame frame = Collect();
    ASSERT_GE(frame.flightPath.size(), 10u);
    // The launch velocity is worked out again from the projectile's own fields, so the dots are
    // checked against the flight and not against the gatherer's figures.
    const Vec3 v = Projectile::CalculateVelocity(p.EndPoint, p.shootPoint, p.flightTime);
    for (const Vec3 dot : frame.flightPath) {
      // On the arc: at the time its horizontal travel says, the launch puts the ball there.
      Vec3 d = dot - p.shootPoint;
      d.y = 0;
      // Gravity leaves the horizontal speed unchanged, so horizontal distance over horizontal
      // speed gives the time. With v.x = 3 and v.z = 4 the speed is 5, and a dot 10 away belongs
      // to 2 s.
      const float tau = d.Length() / std::sqrt(v.x * v.x + v.z * v.z);
      EXPECT_LT(Vec3::Distance(dot, Projectile::PositionAt(p.shootPoint, v, tau)), 0.02f);
      EXPECT_GE(dot.y, frame.groundTop);
    }
    EXPECT_LT(Vec3::Distance(frame.flightPath.back(), p.EndPoint), 1.0f) << "it reaches the landing point";
  });
  EXPECT_TRUE(checked);
  EXPECT_EQ(beforeLaunch, 0u);
  EXPECT_EQ(afterRemoval, 0u);
}

TEST_F(StageSceneTest, AStruckBallThatHasComeThroughTheGroundIsDrawnLyingOnIt) {
  Deliver(BatsmanEnums::Dot, 5.0, [](double) {});  // a short flight, then a second under gravity
  GameObject* ball = stage.projectile->Balls;
  ASSERT_NE(ball, nullptr);
  // A precondition: unless the ball has really sunk below the ground, the drawn position would not
  // show any lifting.
  ASSERT_LT(ball->transform().position().y, -0.5f) << "the physics lets it fall on";
  const StageFrame frame = Collect();
  const StageItem* drawn = frame.ItemOf(ball);
  ASSERT_NE(drawn, nullptr);
  const float radius = ball->GetComponent<Visual>()->size.y / 2;
  // The centre sits one radius above the ground's top, so the ball touches the surface and is not
  // half buried. Only the height is corrected, as the next check on x shows.
  EXPECT_NEAR(drawn->centre.y, frame.groundTop + radius, 1e-4);
  EXPECT_NEAR(drawn->centre.x, ball->transform().position().x, 1e-4);
  EXPECT_LT(ball->transform().position().y, -0.5f) << "the ball itself is left where it is";
}

TEST_F(StageSceneTest, TheFieldIsDrawnFirstInItsOrderAndTheCreasesArePainted) {
  const StageFrame frame = Collect();
  const std::vector<std::string> flat = {"Ground", "Infield", "Pitch", "BattingCrease", "BowlingCrease"};
  std::vector<std::string> seen;
  int painted = 0;
  for (const StageItem& item : frame.items) {
    if (item.ground) {
      // Painted lines are ground items with no object behind them, which is how they are told from
      // the authored field pieces here.
      if (item.object != nullptr) {
        seen.push_back(item.object->name());
      } else {
        ++painted;
      }
    } else {
      EXPECT_TRUE(item.object != nullptr) << "only painted lines come from nowhere";
    }
  }
  EXPECT_EQ(seen, flat);
  EXPECT_EQ(painted, 6) << "a bowling crease and two return creases at each wicket";
  EXPECT_GT(frame.fieldRadius, 40);
  EXPECT_NEAR(frame.groundTop, 0.007f, 0.002f);
}

TEST(StageMeshes, EveryShapeIsClosedOutwardAndWoundTheSameWay) {
  const PrimitiveShape shapes[] = {PrimitiveShape::Box, PrimitiveShape::Sphere, PrimitiveShape::Cylinder,
                                   PrimitiveShape::Capsule};
  struct Made {
    PrimitiveShape shape;
    int slices;
    StageMesh mesh;
  };
  std::vector<Made> made;
  for (const PrimitiveShape shape : shapes) {
    for (const RoundDetail detail :
         {RoundDetail{kStageSlices, kStageStacks}, RoundDetail{kFineSlices, kStageStacks}, DetailFor(0)}) {
      made.push_back({shape, detail.slices, MakeStageMesh(shape, detail.slices, detail.stacks)});
    }
  }
  // The field's wide discs, their flat faces in a few large triangles.
  for (const int slices : {kFineSlices, 7, 4, 3}) {
    made.push_back({PrimitiveShape::Cylinder, slices, MakeWideDisc(slices)});
  }
  for (const Made& each : made) {
    const PrimitiveShape shape = each.shape;
    const StageMesh& m = each.mesh;
    SCOPED_TRACE(static_cast<int>(shape));
    SCOPED_TRACE(each.slices);
    ASSERT_EQ(m.indices.size() % 3, 0u);
    ASSERT_LT(m.vertices.size(), 65536u);
    float area = 0;
    for (std::size_t k = 0; k < m.indices.size(); k += 3) {
      const StageVertex& a = m.vertices[m.indices[k]];
      const StageVertex& b = m.vertices[m.indices[k + 1]];
      const StageVertex& c = m.vertices[m.indices[k + 2]];
      auto at = [](const StageVertex& v) { return Vec3{v.x, v.y + v.end * 0.5f, v.z}; };
      const Vec3 n = Vec3::Cross(at(b) - at(a), at(c) - at(a));
      if (n.Length() < 1e-7f) {
        continue;  // at a pole
      }
      const Vec3 centre = (at(a) + at(b) + at(c)) / 3;
      const Vec3 normal = Vec3{a.nx + b.nx + c.nx, a.ny + b.ny + c.ny, a.nz + b.nz + c.nz};
      EXPECT_GT(Vec3::Dot(n, normal), 0) << "triangle " << k / 3 << " winds against its normal";
      EXPECT_GT(Vec3::Dot(normal, centre), 0) << "triangle " << k / 3 << " faces inward";
      area += n.Length() / 2;
    }
    EXPECT_GT(area, 2.5f) << "a unit shape has a surface of a few square units";
    // The upward face, shaded apart on the field's pieces, is every triangle looking straight up
    // and nothing else.
    const bool flat = shape == PrimitiveShape::Box || shape == PrimitiveShape::Cylinder;
    ASSERT_EQ(m.topCount > 0, flat);
    ASSERT_LE(m.topFirst + m.topCount, m.indices.size());
    float topArea = 0;
    for (std::size_t k = 0; k < m.indices.size(); k += 3) {
      const StageVertex& a = m.vertices[m.indices[k]];
      const StageVertex& b = m.vertices[m.indices[k + 1]];
      const StageVertex& c = m.vertices[m.indices[k + 2]];
      const bool up = a.ny == 1 && b.ny == 1 && c.ny == 1;
      EXPECT_EQ(up, k >= m.topFirst && k < m.topFirst + m.topCount) << "triangle " << k / 3;
      if (up) {
        topArea += Vec3::Cross(Vec3{b.x - a.x, 0, b.z - a.z}, Vec3{c.x - a.x, 0, c.z - a.z}).Length() / 2;
      }
    }
    if (shape == PrimitiveShape::Cylinder) {
      // Every way of cutting it covers the rim's polygon once, no more and no less.
      const float n = static_cast<float>(std::clamp(each.slices, 3, kMaxSlices));
      EXPECT_NEAR(topArea, n / 2 * 0.25f * std::sin(2 * 3.14159265f / n), 1e-4f);
    }
  }
  // The stands face the field: inward and up.
  const StageMesh stands = MakeStandsMesh();
  for (const StageVertex& v : stands.vertices) {
    EXPECT_LT(v.nx * v.x + v.nz * v.z, 0);
    EXPECT_GT(v.ny, 0);
  }
}

TEST(StageMeshes, RoundShapesTakeFewerSlicesTheFewerPixelsTheySpan) {
  struct Case {
    float pixelRadius;
    int slices, stacks;
  };
  const Case cases[] = {
      {-1, 6, 4},   {0, 6, 4},      {1, 6, 4},
      {5, 8, 4},    {10, 10, 6},    {20, 16, 8},
      {40, 20, 12}, {1e9f, 20, 12}, {std::numeric_limits<float>::quiet_NaN(), 20, 12},
  };
  for (const Case& c : cases) {
    const RoundDetail d = DetailFor(c.pixelRadius);
    EXPECT_EQ(d.slices, c.slices) << c.pixelRadius;
    EXPECT_EQ(d.stacks, c.stacks) << c.pixelRadius;
  }
  // Between the cases: never more than the full mesh, never fewer as the shape grows, always an even
  // count (a capsule's caps take half the stacks each), and an outline within half a pixel of the
  // circle wherever fewer slices than the full mesh's are used.
  RoundDetail last = DetailFor(0);
  for (float r = 0.05f; r < 100; r *= 1.05f) {
    const RoundDetail d = DetailFor(r);
    EXPECT_GE(d.slices, last.slices) << r;
    EXPECT_LE(d.slices, kStageSlices) << r;
    EXPECT_EQ(d.slices % 2, 0) << r;
    EXPECT_EQ(d.stacks % 2, 0) << r;
    EXPECT_EQ(d.stacks, StacksFor(d.slices)) << r;
    if (d.slices < kStageSlices) {
      EXPECT_LE(r * (1 - std::cos(3.14159265f / static_cast<float>(d.slices))), kRoundTolerance + 1e-4f) << r;
    }
    last = d;
  }
}

TEST(StageMeshes, ACapsuleKeepsRoundCapsWhateverItsLength) {
  struct Case {
    Vec3 size;
    float scaleY, capOffset;
  };
  // The cap offset is counted in units of scaleY. For the arm, the width 0.1 gives scaleY, and
  // (0.6 / 0.1 - 1) / 2 = 2.5 is the offset; back again, 0.1 * (1 + 2 * 2.5) = 0.6. When the
  // height is no more than the width, the offset is 0 and scaleY is the height itself.
  const Case cases[] = {
      {{0.1f, 0.6f, 0.1f}, 0.1f, 2.5f},  // an arm: caps 0.1 across, 0.5 of straight between
      {{0.4f, 0.4f, 0.4f}, 0.4f, 0.0f},  // as long as it is wide: a ball
      {{0.4f, 0.2f, 0.4f}, 0.2f, 0.0f},  // shorter than wide: squashed, never inside out
      {{0.2f, 1.0f, 0.4f}, 0.2f, 2.0f},  // the narrower diameter makes the caps
      {{0.0f, 1.0f, 0.1f}, 1.0f, 0.0f},  // no width: nothing to divide by
  };
  for (const Case& c : cases) {
    const CapsuleFit fit = FitCapsule(c.size.x, c.size.y, c.size.z);
    EXPECT_FLOAT_EQ(fit.scaleY, c.scaleY) << c.size.x << "x" << c.size.y;
    EXPECT_FLOAT_EQ(fit.capOffset, c.capOffset) << c.size.x << "x" << c.size.y;
    // The drawn height is the size's.
    EXPECT_NEAR(fit.scaleY * (1 + 2 * fit.capOffset), c.size.y, 1e-5) << c.size.x << "x" << c.size.y;
  }
}

// The sky is drawn only from the lowest row it can show in. Each pixel's ray is followed out of
// the bowl the field and the stands make: every ray that leaves through the opening at the stands'
// top (the sky) lies at or above that row. Cameras of a struck six as the match films it, and
// others looking up, from the middle, from outside and from just inside the field's edge.
TEST_F(StageSceneTest, TheSkyIsDrawnFromTheLowestRowItShowsIn) {
  const StandsEdges stands = EdgesOf(MakeStandsMesh());
  ASSERT_GT(stands.top.size(), 2u);
  constexpr int kWidth = 1280, kHeight = 720;
  std::vector<StageFrame> frames;
  Deliver(BatsmanEnums::Six, 4.0, [&](double) { frames.push_back(Collect()); });
  ASSERT_FALSE(frames.empty());
  const StageFrame match = frames.front();
  ASSERT_TRUE(match.fieldRound);
  const float r = match.fieldRadius;
  auto looking = [&](Vec3 eye, Vec3 at) {
    StageFrame f = match;
    f.camera.eye = eye;
    f.camera.rotation = StageCamera::LookAt(eye, at);
    f.camera.view = Mat4::View(eye, f.camera.rotation);
    frames.push_back(f);
  };
  const Vec3 c = match.fieldCentre;
  looking(c + Vec3{0, 2, 0}, c + Vec3{0, 2, r});                    // from the middle, level
  looking(c + Vec3{0, 2, 0}, c + Vec3{0, 60, r * 0.3f});            // up at a high ball
  looking(c + Vec3{r * 0.7f, 1.5f, 0}, c + Vec3{-r, 4, r * 0.2f});  // across the field
  looking(c + Vec3{0, 1, r * 0.99f}, c + Vec3{r, 3, r});            // at the edge, along the stands
  looking(c + Vec3{0, 40, r * 1.4f}, c);                            // above and behind the stands
  const float overTop = stands.top.front().y * r + 8;
  // From higher than the stands, at their top.
  looking(c + Vec3{0, overTop, 0}, c + Vec3{0, overTop - 8, r * 1.5f});
  std::size_t withSky = 0, withoutSky = 0, unseenAndUndrawn = 0, outside = 0;
  for (const StageFrame& f : frames) {
    const StageView& cam = f.camera;
    const Mat4 viewProj = cam.projection * cam.view;
    const int from = LowestSkyRow(f, viewProj, kHeight, stands);
    const float tanY = std::tan(cam.fieldOfView * 3.14159265f / 360.0f);
    const Vec3 forward = cam.rotation * Vec3{0, 0, 1}, right = cam.rotation * Vec3{tanY * kAspect, 0, 0},
               up = cam.rotation * Vec3{0, tanY, 0};
    const float topY = stands.top.front().y * f.fieldRadius;
    int lowestSky = kHeight;
    for (int y = 0; y < kHeight; y += 2) {
      for (int x = 0; x < kWidth; x += 4) {
        const float nx = (static_cast<float>(x) + 0.5f) / kWidth * 2 - 1;
        const float ny = (static_cast<float>(y) + 0.5f) / kHeight * 2 - 1;
        const Vec3 d = forward + right * nx + up * ny;
        if (d.y <= 0 || cam.eye.y >= topY) {
          continue;
        }
        // Where the ray crosses the top's plane, in the stands' own measure: inside the top's
        // polygon is out through the opening (the edge goes round one way, so every cross product
        // has the same sign there).
        const Vec3 p = (cam.eye + d * ((topY - cam.eye.y) / d.y) - f.fieldCentre) / f.fieldRadius;
        bool inside = true, positive = false;
        for (std::size_t k = 0; k + 1 < stands.top.size() && inside; ++k) {
          const Vec3 a = stands.top[k], b = stands.top[k + 1];
          const float cross = (b.x - a.x) * (p.z - a.z) - (b.z - a.z) * (p.x - a.x);
          if (k == 0) {
            positive = cross > 0;
          }
          inside = (cross > 0) == positive;
        }
        if (inside) {
          lowestSky = std::min(lowestSky, y);
        }
      }
    }
    EXPECT_LE(from, lowestSky) << "eye " << cam.eye.x << ", " << cam.eye.y << ", " << cam.eye.z;
    (lowestSky < kHeight ? withSky : withoutSky) += 1;
    // Where no sky shows from inside the bowl (as the match's own camera sees it), none is drawn.
    const Vec3 e = (cam.eye - f.fieldCentre) / f.fieldRadius;
    const float topRadius = std::hypot(stands.top.front().x, stands.top.front().z);
    const float reach = stands.foot + (topRadius - stands.foot) * e.y / stands.top.front().y;
    if (lowestSky == kHeight && e.y > 0.05f && e.y < stands.top.front().y - 0.05f &&
        std::hypot(e.x, e.z) < reach - 0.05f) {
      EXPECT_EQ(from, kHeight) << "eye " << cam.eye.x << ", " << cam.eye.y << ", " << cam.eye.z;
      ++unseenAndUndrawn;
    }
    // From outside the bowl the sky may show anywhere, past the stands as well as over them.
    if (e.y > stands.top.front().y || std::hypot(e.x, e.z) > reach + 0.05f) {
      EXPECT_EQ(from, 0) << "eye " << cam.eye.x << ", " << cam.eye.y << ", " << cam.eye.z;
      ++outside;
    }
  }
  // The cameras saw the sky and went without it.
  EXPECT_GT(withSky, 0u);
  EXPECT_GT(withoutSky, 0u);
  EXPECT_GT(unseenAndUndrawn, 0u);
  EXPECT_GT(outside, 0u);
}

}  // namespace
}  // namespace crease::render
