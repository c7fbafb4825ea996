// The animation director and the animation events, on a bare rig with a small table of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PresentationFixture.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "game/hub/EventSystem.h"
#include "game/presentation/AnimEvent.h"
#include "game/presentation/AnimationDirector.h"
#include "game/presentation/BallPhysics.h"
#include "game/presentation/Projectile.h"

namespace crease {
namespace {

using Entry = PlayersAnimationsManager::BatsmenAnims;

// Wires a director to figures, sounds and a projectile without a scene. The tests raise outcomes
// on the hub and then read the animators' states, the sounds played and the values left in
// BallPhysics and Projectile.
class DirectorTest : public testing::PresentationTest {
 protected:
  void SetUp() override {
    PresentationTest::SetUp();
    // The first entry is a six's, so a wicket shows that it plays the first entry whatever it is.
    table.batsmanAnims = {
        Shot(BatsmanEnums::Six, "six", &sixSound, 1.9f, 50),
        Shot(BatsmanEnums::Four, "four", &fourSound, 1.2f, 30),
        Shot(BatsmanEnums::Runs, "runs", &runsSound, 1.0f, 12),
        Shot(BatsmanEnums::Dot, "dot", &dotSound, 0.6f, 3),
    };
    // Medium has no row, which TheBowlerRunsInOnlyForAKindInTheTable depends on.
    table.bowlersAnims = {{BowlerEnum::Fast, "Fast_One", nullptr},
                          {BowlerEnum::Spinner, "Fast_One", nullptr}};
    // Two rows share the state "Six", so a director that stopped at the first match would be
    // noticed. The "Four" row has no sound, to show that a null clip is skipped.
    table.umpireAnims = {
        {"Six", "signal_six", &umpireA}, {"Four", "signal_four", nullptr}, {"Six", "wave", &umpireB}};
    table.stumpsWickets.AnimName = {"fly0", "fly1", "fly2"};
    table.stumpsWickets.BallLandPosition = {Vec3{0, 0.4f, -1}, Vec3{0.1f, 0.4f, -1}, Vec3{-0.1f, 0.4f, -1}};

    director = engine->CreateObject("playersAnimationSystem")->AddComponent<AnimationDirector>();
    // The director keeps a pointer to the fixture's table, so the table must live as long as the
    // director.
    director->animations = &table;
    director->Batsmen = Figure("Batsmen", {"idle", "six0", "six1", "six2", "four0", "four1", "four2", "runs0",
                                           "runs1", "runs2", "dot0", "dot1", "dot2"});
    director->bowler = Figure("Bowlerobj", {"idle", "Fast_One"});
    director->Umpire = Figure("Umpire", {"idle", "signal_six", "signal_four", "wave"});
    director->Stumps = Figure("Stumps", {"standing", "fly0", "fly1", "fly2"});
    director->bowlerObject = director->bowler->gameObject();
    director->batsmanVoice = director->Batsmen->gameObject()->AddComponent<AudioSource>();
    director->umpireVoice = director->Umpire->gameObject()->AddComponent<AudioSource>();
    director->bowlerVoice = director->bowler->gameObject()->AddComponent<AudioSource>();
    director->Crowd = &crowd;
    director->WicketFallen = &wicket;
    projectile = engine->CreateObject("Projectile")->AddComponent<Projectile>();
    // No row of the table holds this point or the time below, so a test can tell a value set by a
    // shot from one left alone.
    projectile->shootPoint = {9, 9, 9};
    projectile->flightTime = 1.5f;
    engine->RunFrames(1);
  }

  // Builds a row whose numbers tell where they came from: x is the variant, z is the outcome's
  // value at the bat and the distance at the landing. Runs in variant 1 meets the bat at (1, 0.5,
  // 2) and lands at (1, 0, 12).
  Entry Shot(BatsmanEnums outcome, const std::string& name, const AudioClip* sound, float curve,
             float distance) {
    Entry e;
    e.outcome = outcome;
    for (int v = 0; v < 3; ++v) {
      e.AnimName[v] = name + std::to_string(v);
      e.BallHitPosition[v] = {static_cast<float>(v), 0.5f, static_cast<float>(outcome)};
      e.BallLandPosition[v] = {static_cast<float>(v), 0, distance};
    }
    e.audioClip = sound;
    e.ProjectileCurve = curve;
    return e;
  }

  // The first state listed serves as the resting pose: "idle" for the figures, "standing" for the
  // stumps.
  Animator* Figure(const std::string& name, const std::vector<std::string>& states) {
    auto* a = engine->CreateObject(name)->AddComponent<Animator>();
    a->SetController(testing::States(states));
    return a;
  }

  void Bat(BatsmanEnums outcome) { EventSystem::BatsmenFunc.Raise(outcome); }

  PlayersAnimationsManager table;
  AudioClip sixSound = testing::Sound("six"), fourSound = testing::Sound("four"),
            runsSound = testing::Sound("runs"), dotSound = testing::Sound("dot"),
            umpireA = testing::Sound("umpireA"), umpireB = testing::Sound("umpireB"),
            crowd = testing::Sound("crowd"), wicket = testing::Sound("wicket");
  AnimationDirector* director = nullptr;
  Projectile* projectile = nullptr;
};

// One counter serves all outcomes and is advanced before it is used, modulo three, hence 1, 2, 0.
// An outcome with no entry advances it too: Four leaves it at 2, None moves it to 0 without
// changing the pose, and Runs then plays variant 1.
TEST_F(DirectorTest, ShotVariantsCycleOneTwoZeroAndEveryOutcomeAdvancesThem) {
  const std::pair<BatsmanEnums, std::string> balls[] = {
      {BatsmanEnums::Four, "four1"}, {BatsmanEnums::Four, "four2"},
      {BatsmanEnums::Four, "four0"}, {BatsmanEnums::Dot, "dot1"},
      {BatsmanEnums::Four, "four2"}, {BatsmanEnums::None, "four2"},  // no entry: pose kept
      {BatsmanEnums::Runs, "runs1"},
  };
  for (const auto& [outcome, state] : balls) {
    SCOPED_TRACE(state);
    Bat(outcome);
    EXPECT_EQ(director->Batsmen->currentState(), state);
  }
}

TEST_F(DirectorTest, AShotSetsWhereTheBallMeetsTheBatAndFlies) {
  Bat(BatsmanEnums::Runs);  // variant 1
  EXPECT_EQ(BallPhysics::BatHitPosition, (Vec3{1, 0.5f, 2}));
  EXPECT_EQ(projectile->shootPoint, (Vec3{1, 0.5f, 2}));
  EXPECT_EQ(projectile->EndPoint, (Vec3{1, 0, 12}));
  // The row's ProjectileCurve is used as the flight time, replacing the fixture's 1.5.
  EXPECT_EQ(projectile->flightTime, 1.0f);
}

TEST_F(DirectorTest, SoundsAndSignalsPerOutcome) {
  struct Case {
    BatsmanEnums outcome;
    std::vector<std::string> sounds;
    std::string umpire;
  };
  const Case cases[] = {
      // Every umpire entry of the state plays, in table order; boundaries then cheer.
      {BatsmanEnums::Six, {"six", "umpireA", "umpireB", "crowd"}, "wave"},
      {BatsmanEnums::Four, {"four", "crowd"}, "signal_four"},
      {BatsmanEnums::Runs, {"runs"}, "idle"},
      {BatsmanEnums::Dot, {"dot"}, "idle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.outcome));
    // Sounds and the umpire's pose carry over between cases. Without the reset, Runs would still
    // show the signal_four of the case before it instead of "idle".
    audio->played.clear();
    director->Umpire->ResetToDefault();
    Bat(c.outcome);
    EXPECT_EQ(Played(), c.sounds);
    // A six has two umpire rows, so "wave" replaces "signal_six" within the same call and is the
    // state that remains.
    EXPECT_EQ(director->Umpire->currentState(), c.umpire);
  }
}

TEST_F(DirectorTest, AWicketPlaysTheFirstEntryAndKnocksTheStumpsOver) {
  Bat(BatsmanEnums::Four);  // variant 1, so the wicket below shows it does not use the counter
  const Vec3 launchFrom = projectile->shootPoint;
  const float flight = projectile->flightTime;
  audio->played.clear();
  // Fixes the next random draw at 2. The same draw picks both where the delivery hits, (-0.1, 0.4,
  // -1), and the stumps' clip, "fly2", so the two stay matched.
  engine->random().Script({2});
  Bat(BatsmanEnums::Out);

  EXPECT_EQ(director->Batsmen->currentState(), "six0") << "the first entry's first variant";
  // The first entry's sound and then the wicket's: no crowd and no umpire, although that entry
  // belongs to a six.
  EXPECT_EQ(Played(), (std::vector<std::string>{"six", "wicket"}));
  EXPECT_EQ(BallPhysics::BatHitPosition, (Vec3{-0.1f, 0.4f, -1})) << "the delivery runs into the stumps";
  EXPECT_EQ(projectile->EndPoint, (Vec3{-0.1f, 0.4f, -1}));
  // A wicket launches no new flight, so the start point and time keep what the Four before it set.
  EXPECT_EQ(projectile->shootPoint, launchFrom);
  EXPECT_EQ(projectile->flightTime, flight);

  // The knock comes 30 frames, or 0.5 s, after the shot, and the stumps stand again 120 frames
  // after that. Both waits are checked one frame early as well, so a shorter delay fails too.
  engine->RunFrames(29);
  EXPECT_EQ(director->Stumps->currentState(), "standing");
  engine->RunFrames(1);  // 0.5 s after the shot
  EXPECT_EQ(director->Stumps->currentState(), "fly2");
  engine->RunFrames(119);
  EXPECT_EQ(director->Stumps->currentState(), "fly2");
  engine->RunFrames(1);  // 2 s after that
  EXPECT_EQ(director->Stumps->currentState(), "standing");

  Bat(BatsmanEnums::Four);
  // The count runs 1 for the first Four, 2 for the wicket and 0 for this one.
  EXPECT_EQ(director->Batsmen->currentState(), "four0") << "the wicket advanced the variant too";
}

TEST_F(DirectorTest, TheBowlerRunsInOnlyForAKindInTheTable) {
  // Hidden first, so the next check shows that raising the event makes the bowler visible.
  director->bowlerObject->SetActive(false);
  EventSystem::BowlerFunc.Raise(BowlerEnum::Medium);
  EXPECT_TRUE(director->bowlerObject->activeSelf()) << "shown whatever the kind";
  EXPECT_EQ(director->bowler->currentState(), "idle");
  EventSystem::BowlerFunc.Raise(BowlerEnum::Fast);
  EXPECT_EQ(director->bowler->currentState(), "Fast_One");
}

TEST_F(DirectorTest, LeavesTheHubWhenDisabledAndComesBackOnce) {
  director->SetEnabled(false);
  EXPECT_TRUE(EventSystem::BatsmenFunc.empty());
  EXPECT_TRUE(EventSystem::BowlerFunc.empty());
  director->SetEnabled(true);
  // Exactly one listener: a second subscription would answer each ball twice, moving the variant
  // on by two and doubling the sounds.
  EXPECT_EQ(EventSystem::BatsmenFunc.size(), 1u);
  EXPECT_EQ(EventSystem::BowlerFunc.size(), 1u);
}

// Captures the log and puts no director in the rig, so the hub has no listeners but those a test
// adds.
class AnimEventTest : public testing::PresentationTest {
 protected:
  void SetUp() override {
    PresentationTest::SetUp();
    // SetLogSink hands back the sink it replaces, which TearDown needs. The new one captures this
    // fixture, so it must not stay installed after the fixture is gone.
    previous_ = SetLogSink([this](std::string_view line) { log.emplace_back(line); });
    SetVerboseLog(true);
    events = engine->CreateObject("Bowlerobj")->AddComponent<AnimEvent>();
  }
  void TearDown() override {
    // The rig is taken down while the capturing sink is still in place, so lines logged during the
    // teardown still go to a live vector.
    PresentationTest::TearDown();
    SetLogSink(previous_);
    SetVerboseLog(false);
  }
  AnimEvent* events = nullptr;
  std::vector<std::string> log;

 private:
  LogSink previous_;
};

// Records what reaches the hub. It subscribes on enable and leaves on disable, so the static hub
// keeps no pointer to a listener that has been removed.
class HubListener : public Component {
 public:
  std::vector<BatsmanEnums> shots;
  std::vector<std::string> releases;
  void OnEnable() override {
    EventSystem::BatsmenFunc.Subscribe(this, &HubListener::Shot);
    EventSystem::BallReleased.Subscribe(this, &HubListener::Released);
  }
  void OnDisable() override {
    EventSystem::BatsmenFunc.Unsubscribe(this, &HubListener::Shot);
    EventSystem::BallReleased.Unsubscribe(this, &HubListener::Released);
  }
  void Shot(BatsmanEnums e) { shots.push_back(e); }
  void Released(std::string text) { releases.push_back(std::move(text)); }
};

// The swing waits 0.055 s before it raises the outcome, and reads BallOutcome only then. Dot is
// stored when the event fires and Six before the wait ends, so Six alone must arrive. At 60 frames
// a second, three frames fall short of the wait and the fourth passes it.
TEST_F(AnimEventTest, TheBatSwingAsksForTheOutcomeStoredWhenItFires) {
  auto* hub = engine->CreateObject("Hub")->AddComponent<HubListener>();
  EventSystem::BallOutcome = BatsmanEnums::Dot;
  EXPECT_TRUE(events->OnAnimationEvent("BatsmenAction"));
  EventSystem::BallOutcome = BatsmanEnums::Six;  // settled after the swing began
  engine->RunFrames(3);                          // 0.05 s
  EXPECT_TRUE(hub->shots.empty());
  engine->RunFrames(1);  // 0.0667 s: past 0.055
  EXPECT_EQ(hub->shots, std::vector<BatsmanEnums>{BatsmanEnums::Six});
  EXPECT_NE(std::find(log.begin(), log.end(), "Saved--Six"), log.end());

  EXPECT_TRUE(events->OnAnimationEvent("ReleasedBallEvent"));
  // Raised within the call, with no frame run in between. "Left" is the text BallPhysics needs to
  // bowl a ball.
  EXPECT_EQ(hub->releases, std::vector<std::string>{"Left"});
}

TEST_F(AnimEventTest, EventsWithNoListenerDoNothingAndWiredOnesAreRaised) {
  ASSERT_TRUE(EventSystem::UmpireFunc.empty());
  // True means that the operation's name is known, not that something listened; the unknown
  // "Dance" below returns false.
  EXPECT_TRUE(events->OnAnimationEvent("UmpireAction"));
  EXPECT_TRUE(events->OnAnimationEvent("ResetIdleAnim"));
  int ended = 0, out = 0, bowlerDone = 0;
  events->MoveEnded.AddListener([&] { ++ended; });
  events->BatsmenOut.AddListener([&] { ++out; });
  events->BowlerDisable.AddListener([&] { ++bowlerDone; });
  // ResetIdleAnim was already raised once before the listeners were added, and ended is still
  // expected to be 1: an earlier event is not kept for a later listener.
  events->OnAnimationEvent("ResetIdleAnim");
  events->OnAnimationEvent("BatterOut");
  events->OnAnimationEvent("BowlerInActive");
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(out, 1);
  EXPECT_EQ(bowlerDone, 1);
  EXPECT_FALSE(events->OnAnimationEvent("Dance"));
}

}  // namespace
}  // namespace crease
