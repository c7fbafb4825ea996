// The built stage acting whole balls out, from the bowler's run-up to the die coming back, in game
// time: first raised on the hub as the match raises it, then from real taps on the die.
#include "scenes/gameplay/Stage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PresentationFixture.h"
#include "common/ContentFixture.h"
#include "common/GameplayFixture.h"
#include "content/AnimationContent.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/stage/Visual.h"
#include "game/hub/CurrentPlay.h"
#include "game/hub/EventSystem.h"
#include "game/presentation/AnimEvent.h"
#include "game/presentation/AnimationDirector.h"
#include "game/presentation/BallPhysics.h"
#include "game/presentation/FetchAvatar.h"
#include "game/presentation/PresentationAssets.h"
#include "game/presentation/Projectile.h"

namespace crease {
namespace {

// Plays balls on a stage made by BuildStage and compares what happens, and when, with the authored
// animation content. In StageTest, Deliver raises the bowler event and sets the outcome itself,
// while Watch steps single frames and notes the first time each thing is seen in a BallLog.
// StageMatchTest drives the same stage through Bowl with scripted dice and checks the batsman's
// state and the count of die returns at fixed moments. ShotFor gives the first authored shot for
// an outcome and throws if there is none, so a gap in the content fails the test at once.
const ShotContent& ShotFor(BatsmanEnums outcome) {
  for (const ShotContent& s : AuthoredAnimations().batsmanAnims) {
    if (s.outcome == static_cast<int>(outcome)) {
      return s;
    }
  }
  throw std::logic_error("no shot");
}

// What a ball looked like, in game seconds from the tap.
struct BallLog {
  // Here and in the other times, -1 means not seen during the watch; real times are counted from
  // the tap and are above zero.
  double released = -1;  // the delivery appeared
  double shot = -1;      // the batsman left his stance
  std::string shotState;
  double launched = -1;
  Vec3 launchVelocity;
  Vec3 launchFrom;
  double reversed = -1;  // the die came back
  int reversals = 0;
  double stumpsFell = -1;
  double stumpsStood = -1;
};

class StageTest : public testing::PresentationTest {
 protected:
  void SetUp() override {
    PresentationTest::SetUp();
    testing::FreshAssets();
    stage = BuildStage(*engine, nullptr);
    // The count runs on for the whole test, so a single ball is judged by the difference from its
    // value before the tap.
    stage.projectile->DiceButtonBack.AddListener([this] { ++reversals; });
    engine->RunFrames(1);
  }

  // One ball as the match bowls it: the tap raises BowlerFunc, the dice settle 1.05 s later.
  BallLog Deliver(BatsmanEnums outcome, double seconds = 8) {
    // A wrong outcome is planted first, so a shot chosen before the dice settle would show the
    // wrong animation. For a Dot the planted value is Six, for anything else it is Dot.
    EventSystem::BallOutcome = outcome == BatsmanEnums::Dot ? BatsmanEnums::Six : BatsmanEnums::Dot;
    const double tap = Now();
    EventSystem::BowlerFunc.Raise(BowlerEnum::Fast);
    return Watch(tap, seconds, [&](double t) {
      // The small margin keeps rounding in the subtracted times from delaying the outcome by a
      // frame when t should be exactly 1.05.
      if (t >= 1.05 - 1e-9 && EventSystem::BallOutcome != outcome) {
        EventSystem::BallOutcome = outcome;
      }
    });
  }

  template <class EachFrame>
  BallLog Watch(double tap, double seconds, EachFrame each) {
    BallLog log;
    const int before = reversals;
    Animator* batsman = stage.batsmen->GetComponent<Animator>();
    Animator* stumps = stage.stumps->GetComponent<Animator>();
    // The controller's default state serves as the stance, so any other current state counts as
    // the shot having started.
    const std::string stance = batsman->controller().defaultState;
    // The watch runs its full length even after the die is back, so that a second return for the
    // same ball would still be counted.
    while (Now() - tap < seconds) {
      engine->RunFrames(1);
      const double t = Now() - tap;
      each(t);
      if (log.released < 0 && stage.ballPhysics->liveBall != nullptr) {
        log.released = t;
      }
      if (log.shot < 0 && batsman->currentState() != stance) {
        log.shot = t;
        log.shotState = batsman->currentState();
      }
      // Velocity and position are copied on the first frame the struck ball is seen, so its later
      // flight cannot change what is compared.
      if (log.launched < 0 && stage.projectile->Balls != nullptr) {
        log.launched = t;
        log.launchVelocity = stage.projectile->Balls->GetComponent<Rigidbody>()->velocity;
        log.launchFrom = stage.projectile->Balls->transform().position();
      }
      if (log.stumpsFell < 0 && stumps->currentState() != stumps->controller().defaultState) {
        log.stumpsFell = t;
      }
      // The stumps begin in their default state, so standing again only counts once a fall has
      // been logged.
      if (log.stumpsFell >= 0 && log.stumpsStood < 0 &&
          stumps->currentState() == stumps->controller().defaultState) {
        log.stumpsStood = t;
      }
      if (log.reversed < 0 && reversals > before) {
        log.reversed = t;
      }
    }
    log.reversals = reversals - before;
    return log;
  }

  // When the bowler's delivery clip calls `function`.
  static double Event(std::string_view function) {
    // The time is read from the authored clip, so the expected release and shot times follow the
    // content if an event is moved.
    for (const AnimationEvent& e : AuthoredAnimations().bowler.Find(kBowlerState)->clip.events) {
      if (e.function == function) {
        return e.time;
      }
    }
    return -1;
  }

  double Now() const { return static_cast<double>(engine->nowUs()) / 1e6; }

  Stage stage;
  int reversals = 0;
};

TEST_F(StageTest, BuildsTheNamedObjectsWithTheirAnimatorsAndVisuals) {
  for (const char* name :
       {"Stage", "Ground", "Pitch", "Stumps", "Batsmen", "Bowlerobj", "Umpire", "LeftBallInitPosition",
        "LeftPinchPosition", "playersAnimationSystem", "Ball_Physics", "Projectile", "FetchAvatar",
        "BatsmenSourceMusic", "BowlerSourceMusic", "UmpireSourceMusic", "Bat_Hit_Point"}) {
    EXPECT_NE(engine->Find(std::string("*/") + name), nullptr) << name;
  }
  EXPECT_EQ(stage.root, engine->Find("Stage"));
  EXPECT_EQ(AnimationDirector::Instance, stage.animationSystem);
  EXPECT_EQ(BallPhysics::Instance, stage.ballPhysics);
  EXPECT_EQ(Projectile::Instance, stage.projectile);
  for (GameObject* figure : {stage.batsmen, stage.bowler, stage.umpire, stage.stumps}) {
    ASSERT_NE(figure->GetComponent<Animator>(), nullptr) << figure->name();
    EXPECT_GE(figure->GetComponentsInChildren<Visual>().size(), 3u) << figure->name();
  }
  EXPECT_NE(stage.bowlerEvents, nullptr);
  // The figure must point at the shared StageAssets material itself, not at an equal copy, or
  // dressing that material would not change what the figure shows.
  EXPECT_EQ(stage.batsmen->Find("Hips/Torso")->GetComponent<Visual>()->material,
            &StageAssets().batsmanClothes);
  EXPECT_EQ(stage.bowler->Find("Hips/Torso")->GetComponent<Visual>()->material, &StageAssets().bowlerClothes);

  // Under a parent, the whole stage goes with it.
  GameObject* holder = engine->CreateObject("Holder");
  const Stage second = BuildStage(*engine, holder);
  EXPECT_EQ(second.root->parent(), holder);
}

TEST_F(StageTest, EveryOutcomeIsActedOutAndTheDieComesBackOnce) {
  // Variants run 1, 2, 0, ... from the scene's start; a wicket always plays the first entry's first.
  const AnimationContent& content = AuthoredAnimations();
  struct Case {
    BatsmanEnums outcome;
    int variant;
  };
  // The order matters because the variant carries over from ball to ball. The wicket takes a turn
  // too: after the Dot at 1 it uses up 2 while playing variant 0, so the last Four is back at 0.
  const Case cases[] = {
      {BatsmanEnums::Four, 1}, {BatsmanEnums::Six, 2}, {BatsmanEnums::Runs, 0},
      {BatsmanEnums::Dot, 1},  {BatsmanEnums::Out, 0}, {BatsmanEnums::Four, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ToString(c.outcome)) + " variant " + std::to_string(c.variant));
    const ShotContent& shot =
        c.outcome == BatsmanEnums::Out ? content.batsmanAnims.front() : ShotFor(c.outcome);
    const BallLog log = Deliver(c.outcome);

    EXPECT_NEAR(log.released, Event("ReleasedBallEvent"), 0.02);
    EXPECT_NEAR(log.shot, Event("BatsmenAction") + AnimEvent::kWaitforBatsmenDelay, 0.02);
    EXPECT_GT(log.shot, 1.05 + 0.05) << "after the dice settle";
    EXPECT_EQ(log.shotState, shot.AnimName[static_cast<std::size_t>(c.variant)]);
    // This one stops the test, since launched stays -1 when no ball was struck and the checks
    // below subtract from it.
    ASSERT_GT(log.launched, log.shot) << "the ball meets the bat after the shot set where";
    EXPECT_LT(log.launched, 4.0);
    if (c.outcome == BatsmanEnums::Out) {
      EXPECT_NEAR(log.stumpsFell - log.shot, 0.5, 0.02);
      EXPECT_NEAR(log.stumpsStood - log.stumpsFell, 2.0, 0.02);
    } else {
      const auto v = static_cast<std::size_t>(c.variant);
      // One variant index picks the shot name, the landing position and the hit position, so these
      // lists must stay in step in the content.
      const Vec3 expected = Projectile::CalculateVelocity(shot.BallLandPosition[v], shot.BallHitPosition[v],
                                                          shot.ProjectileCurve);
      EXPECT_NEAR(log.launchVelocity.x, expected.x, 1e-3);
      EXPECT_NEAR(log.launchVelocity.y, expected.y, 1e-3);
      EXPECT_NEAR(log.launchVelocity.z, expected.z, 1e-3);
      EXPECT_EQ(log.stumpsFell, -1);
    }
    // With the launch before 4.0 s, the die is due back by about 6 s, which leaves nearly 2 s of
    // the 8 s watch to catch an extra return.
    EXPECT_NEAR(log.reversed - log.launched, 2.0, 0.02);
    EXPECT_EQ(log.reversals, 1);
    // No ball object may outlive its delivery, as the next case in the loop plays on the same
    // stage.
    EXPECT_EQ(engine->Find("*/Balls"), nullptr);
    EXPECT_EQ(engine->Find("*/newObject"), nullptr);
  }
}

TEST_F(StageTest, TheBatsmanWearsTheBattingSidesKit) {
  const auto& teams = testing::TestContent().teams;
  ASSERT_GE(teams.size(), 2u);
  CurrentPlay::battingTeam = teams[0].name;
  CurrentPlay::bowlingTeam = teams[1].name;
  stage.fetchAvatar->CurrentTeam();
  stage.fetchAvatar->OppositeTeam();
  EXPECT_EQ(StageAssets().batsmanClothes.mainTexture, Resources::Load("Kits/" + teams[0].name));
  EXPECT_EQ(StageAssets().bowlerClothes.mainTexture, Resources::Load("Kits/" + teams[1].name));
  // Without this, a missing kit would go unnoticed: a null texture equals a null load result in
  // the checks above.
  EXPECT_NE(StageAssets().batsmanClothes.mainTexture, nullptr);
}

// The same stage under the real match: taps on the die, the dice scripted.
class StageMatchTest : public testing::GameplayTest {
 protected:
  void SetUp() override {
    auto owned = std::make_unique<NullAudioBackend>();
    audio = owned.get();
    Audio::SetBackend(std::move(owned));
    GameplayTest::SetUp();
    testing::FreshAssets();
    stage = BuildStage(*engine, nullptr);
    stage.projectile->DiceButtonBack.AddListener([this] { ++reversals; });
    engine->RunFrames(1);
  }
  // The backend is removed only after the base class has torn down, the reverse of SetUp, which
  // installs it first.
  void TearDown() override {
    GameplayTest::TearDown();
    Audio::SetBackend(nullptr);
  }

  // Not owned: SetUp hands the backend over to Audio and keeps only this pointer to it.
  NullAudioBackend* audio = nullptr;
  Stage stage;
  int reversals = 0;
};

TEST_F(StageMatchTest, ATapOnTheDieIsActedOutToTheDieComingBack) {
  Animator* batsman = stage.batsmen->GetComponent<Animator>();
  const std::pair<int, int> dice[] = {{4, 1}, {6, 2}, {3, 3}};  // a four, a six, a wicket
  // The first two balls on a new stage play variants 1 and 2, and the wicket plays the first
  // entry's variant 0 although its turn is the third.
  const std::string shots[] = {ShotFor(BatsmanEnums::Four).AnimName[1],
                               ShotFor(BatsmanEnums::Six).AnimName[2],
                               AuthoredAnimations().batsmanAnims.front().AnimName[0]};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(shots[i]);
    Bowl(dice[i].first, dice[i].second);  // the tap and the 1.05 s roll
    engine->RunFor(1.75);                 // past the shot at 2.755 s
    EXPECT_EQ(batsman->currentState(), shots[i]);
    // This reaches 3.9 s from the tap. The ball is struck after the shot at 2.755 s and the die
    // follows 2 s later, so no return can come before about 4.75 s.
    engine->RunFor(1.1);
    EXPECT_EQ(reversals, i) << "not before the struck ball has flown";
    engine->RunFor(2.0);  // the struck ball's 2 s are up by 5.9 s from the tap
    EXPECT_EQ(reversals, i + 1);
  }
}

}  // namespace
}  // namespace crease
