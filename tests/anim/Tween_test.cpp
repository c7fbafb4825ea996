/*
 * Checks the easing curves by themselves, then tweens driven by engine frames. MakeTween builds a
 * float tween whose setter writes to the fixture's value and whose completion adds to completions,
 * so a test plays, runs some frames and reads these two. Both are shared by every tween made in a
 * test, so an old tween has to be stopped before the next one is measured.
 */
#include "engine/anim/Tween.h"

#include <vector>

#include "common/EngineFixture.h"

namespace crease {
namespace {

TEST(EaseTest, CurvesStartAndEndWhereTheyShould) {
  struct Case {
    Ease ease;
    float atHalf;
    float atEnd;
  };
  // Punch is the odd one out: it reaches its full height halfway and returns to 0, so a punched
  // value ends where it began.
  for (const Case& c :
       {Case{Ease::Linear, 0.5f, 1}, Case{Ease::InQuad, 0.25f, 1}, Case{Ease::OutQuad, 0.75f, 1},
        Case{Ease::InOutQuad, 0.5f, 1}, Case{Ease::InOutSine, 0.5f, 1}, Case{Ease::Punch, 1.0f, 0}}) {
    EXPECT_NEAR(Evaluate(c.ease, 0), 0, 1e-6) << static_cast<int>(c.ease);
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.atHalf, 1e-6) << static_cast<int>(c.ease);
    EXPECT_NEAR(Evaluate(c.ease, 1), c.atEnd, 1e-6) << static_cast<int>(c.ease);
    EXPECT_NEAR(Evaluate(c.ease, 7), c.atEnd, 1e-6) << "held to the end";
  }
  EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1.0f) << "overshoots before settling";
  EXPECT_NEAR(Evaluate(Ease::OutBack, 1), 1, 1e-6);
}

class TweenTest : public testing::EngineTest {
 protected:
  Tween* MakeTween(float from, float to, double duration, int loops, LoopType type) {
    auto* t = engine->CreateObject("Tweened")->AddComponent<Tween>();
    t->SetFloat(from, to, [this](float v) { value = v; });
    t->duration = duration;
    t->loops = loops;
    t->loopType = type;
    t->onComplete.AddListener([this] { ++completions; });
    return t;
  }
  // A second of game time is 60 frames; 0.25 s is 15.
  void RunSeconds(double s) { engine->RunFrames(static_cast<int>(s * 60 + 0.5)); }

  // Lies outside the ranges tweened here, so a value still at -1 means that the setter was never
  // called.
  float value = -1;
  int completions = 0;
};

TEST_F(TweenTest, LoopTypesAndCountsTable) {
  struct Case {
    int loops;
    LoopType type;
    std::vector<float> everyQuarterSecond;  // values after 0.25, 0.5, 0.75, 1.0, 1.25 s
    int completions;
  };
  // One loop takes 0.5 s. When another loop follows, the moment between them belongs to the new
  // one, so Restart shows 0 at 0.5 s; after the last loop the end value stays. Two Yoyo loops end
  // back at 0, and a count of -1 never completes.
  const std::vector<Case> cases{
      {1, LoopType::Restart, {5, 10, 10, 10, 10}, 1}, {2, LoopType::Restart, {5, 0, 5, 10, 10}, 1},
      {2, LoopType::Yoyo, {5, 10, 5, 0, 0}, 1},       {-1, LoopType::Yoyo, {5, 10, 5, 0, 5}, 0},
      {-1, LoopType::Restart, {5, 0, 5, 0, 5}, 0},
  };
  for (const Case& c : cases) {
    Tween* t = MakeTween(0, 10, 0.5, c.loops, c.type);
    completions = 0;
    t->Play();
    std::vector<float> seen;
    for (int i = 0; i < 5; ++i) {
      RunSeconds(0.25);
      seen.push_back(value);
    }
    EXPECT_EQ(seen, c.everyQuarterSecond) << c.loops << " " << static_cast<int>(c.type);
    EXPECT_EQ(completions, c.completions);
    EXPECT_EQ(t->isComplete(), c.completions == 1);
    t->SetEnabled(false);  // the destruction waits for the end of the next frame
    engine->Destroy(t->gameObject());
  }
}

TEST_F(TweenTest, PulsePausesAndResumesWhereItWas) {
  Tween* pulse = MakeTween(1, 2, 0.5, -1, LoopType::Yoyo);
  pulse->autoPlay = true;
  RunSeconds(0.25);
  EXPECT_FLOAT_EQ(value, 1.5f) << "autoPlay starts with the first frame";
  pulse->Pause();
  // Paused time does not count: 0.25 s before and 0.25 s after give the 0.5 s of elapsed time
  // checked at the end.
  RunSeconds(1);
  EXPECT_FLOAT_EQ(value, 1.5f);
  EXPECT_FALSE(pulse->isPlaying());
  pulse->Play();
  RunSeconds(0.25);
  EXPECT_FLOAT_EQ(value, 2.0f);
  EXPECT_DOUBLE_EQ(pulse->elapsed(), 0.5);
}

TEST_F(TweenTest, AutoPlayGivesWayToAnEarlierPause) {
  Tween* t = MakeTween(0, 10, 0.5, 1, LoopType::Restart);
  t->autoPlay = true;
  // Comes before any frame has run, so autoPlay has not yet had its chance to start the tween.
  t->Pause();
  RunSeconds(0.25);
  EXPECT_EQ(value, -1) << "never moved";
  EXPECT_FALSE(t->isPlaying());
}

TEST_F(TweenTest, PunchIsRewoundAndReplayed) {
  GameObject* label = engine->CreateObject("Scoretext");
  auto* punch = label->AddComponent<Tween>();
  punch->SetScale({1, 1, 1}, {1.5f, 1.5f, 1});
  punch->ease = Ease::Punch;
  punch->duration = 0.5;
  punch->onComplete.AddListener([this] { ++completions; });

  for (int replay = 0; replay < 2; ++replay) {
    // Rewind writes the starting scale at once, without a frame, and leaves the tween stopped. The
    // second time round it also clears the completed state, which would make Play do nothing.
    punch->Rewind();
    EXPECT_EQ(label->transform().localScale, (Vec3{1, 1, 1}));
    EXPECT_FALSE(punch->isPlaying());
    punch->Play();
    RunSeconds(0.25);
    EXPECT_NEAR(label->transform().localScale.x, 1.5f, 1e-5) << "at its peak halfway";
    // Runs to 0.75 s, past the end, so the scale must have settled and not swing again.
    RunSeconds(0.5);
    EXPECT_EQ(label->transform().localScale, (Vec3{1, 1, 1})) << "back where it began";
    EXPECT_TRUE(punch->isComplete());
    punch->Play();  // a completed tween needs a rewind or restart to play again
    EXPECT_FALSE(punch->isPlaying());
  }
  // One completion per replay; the refused Play calls add none.
  EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, RestartPlaysFromTheStartAtOnce) {
  Tween* t = MakeTween(0, 10, 0.5, 1, LoopType::Restart);
  t->Play();
  RunSeconds(0.25);
  t->Restart();
  // Read before any frame runs, so Restart itself must have put the start value back.
  EXPECT_EQ(value, 0);
  EXPECT_TRUE(t->isPlaying());
  // A full 0.5 s is needed again, as the earlier 0.25 s is dropped. The cut-off first run does not
  // count as a completion.
  RunSeconds(0.5);
  EXPECT_EQ(value, 10);
  EXPECT_EQ(completions, 1);
}

// With a duration of zero there is no fraction of the way to work out, so the first frame has to
// go straight to the end value and complete once.
TEST_F(TweenTest, ATweenOfNoLengthEndsOnItsFirstFrame) {
  Tween* t = MakeTween(0, 10, 0, 1, LoopType::Restart);
  t->Play();
  engine->RunFrames(1);
  EXPECT_EQ(value, 10);
  EXPECT_TRUE(t->isComplete());
  EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace crease
