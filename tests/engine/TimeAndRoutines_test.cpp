/*
 * Advances the engine on its fixed clock and checks when coroutines, delayed calls and fixed
 * updates happen, then checks the random service on its own. Most time tests start work through a
 * component, move time with RunFrames or RunFor, and compare recorded frame numbers or counters
 * with the expected ones. The random tests need no engine: they build a RandomService from a seed,
 * and some queue scripted values that are drawn ahead of generated ones.
 */
#include <vector>

#include "common/EngineFixture.h"
#include "engine/Facades.h"
#include "engine/Log.h"

namespace crease {
namespace {

using testing::EngineTest;

class Waiter : public Component {
 public:
  std::vector<std::uint64_t> resumedOn;
  Routine Wait(double seconds, int times) {
    for (int i = 0; i < times; ++i) {
      co_await WaitSeconds(seconds);
      resumedOn.push_back(Time::frameCount());
    }
  }
  Routine Frames(int times) {
    for (int i = 0; i < times; ++i) {
      co_await NextFrame();
      resumedOn.push_back(Time::frameCount());
    }
  }
};

using TimeTest = EngineTest;

TEST_F(TimeTest, FixedStepIsExactOverASecond) {
  // A constant step of 16,666 microseconds would end at 999,960, so the exact total shows that the
  // fraction of each frame is not lost.
  engine->RunFrames(60);
  EXPECT_EQ(engine->nowUs(), 1'000'000);
  EXPECT_NEAR(Time::deltaTime(), 1.0 / 60, 1e-6);
  EXPECT_DOUBLE_EQ(Time::time(), 1.0);
}

TEST_F(TimeTest, WaitOfFiftyMillisecondsResumesOnTheThirdFrameFromAnyPhase) {
  for (int offset = 0; offset < 3; ++offset) {
    auto* w = engine->CreateObject("W")->AddComponent<Waiter>();
    const std::uint64_t startFrame = engine->frameCount();
    w->StartRoutine(w->Wait(0.05, 21));
    // Fifty milliseconds are three frames at 60 a second, so the first wait ends at startFrame + 3
    // and the last at startFrame + 63. With the extra frame below, a pass takes 65 frames, which
    // puts the three starts 0, 65 and 130 frames in: 0, 2 and 1 modulo 3.
    engine->RunFrames(21 * 3 + 1);
    ASSERT_EQ(w->resumedOn.size(), 21u);
    for (std::size_t i = 0; i < w->resumedOn.size(); ++i) {
      EXPECT_EQ(w->resumedOn[i], startFrame + 3 * (i + 1)) << "wait " << i << " at phase " << offset;
    }
    engine->RunFrames(1);  // shift the phase of the next start
  }
}

TEST_F(TimeTest, NextFrameAndZeroWaitResumeOnTheNextFrame) {
  auto* w = engine->CreateObject("W")->AddComponent<Waiter>();
  const std::uint64_t start = engine->frameCount();
  w->StartRoutine(w->Frames(2));
  w->StartRoutine(w->Wait(0, 1));
  // Both routines append to the same vector. The third frame has nothing left to resume, so an
  // extra entry would show up here.
  engine->RunFrames(3);
  EXPECT_EQ(w->resumedOn, (std::vector<std::uint64_t>{start + 1, start + 1, start + 2}));
}

TEST_F(TimeTest, DeactivationStopsRoutinesButDelayedCallsSurvive) {
  GameObject* o = engine->CreateObject("O");
  auto* w = o->AddComponent<Waiter>();
  int fired = 0;
  w->StartRoutine(w->Wait(0.1, 5));
  w->Invoke("clearovervalue", 0.5, [&] { ++fired; });
  // Had the routine kept running, it would have resumed five times by 0.5 s, the moment the
  // delayed call is due.
  o->SetActive(false);
  engine->RunFor(1.0);
  EXPECT_TRUE(w->resumedOn.empty());
  EXPECT_EQ(fired, 1);
  o->SetActive(true);  // a stopped routine stays stopped
  engine->RunFor(1.0);
  EXPECT_TRUE(w->resumedOn.empty());
}

TEST_F(TimeTest, DelayedCallsFireOnceInTimeOrderAndEndWithTheComponent) {
  GameObject* o = engine->CreateObject("O");
  auto* w = o->AddComponent<Waiter>();
  std::vector<int> order;
  // Scheduled out of time order on purpose, so the result shows sorting by due time and not by
  // call order.
  w->Invoke("b", 0.5, [&] { order.push_back(2); });
  w->Invoke("a", 0.2, [&] { order.push_back(1); });
  w->Invoke("c", 0.5, [&] { order.push_back(3); });  // tie: first in, first out
  EXPECT_TRUE(w->IsInvoking("a"));
  engine->RunFor(0.18);  // 11 frames, still short of 0.2 s
  EXPECT_TRUE(order.empty());
  engine->RunFor(0.5);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(w->IsInvoking("a"));

  w->Invoke("never", 0.1, [&] { order.push_back(99); });
  // The call is still 0.1 s away when its owner goes, so 99 is not added.
  engine->Destroy(o);
  engine->RunFor(0.5);
  EXPECT_EQ(order.size(), 3u);
}

TEST_F(TimeTest, StopAllRoutinesFromInsideARoutineIsSafe) {
  class SelfStopper : public Component {
   public:
    int after = 0;
    Routine Run() {
      co_await NextFrame();
      // A coroutine may only be destroyed while it is suspended, so the body runs on to the next
      // co_await. It is not resumed from there, and after stays 0.
      StopAllRoutines();
      co_await NextFrame();
      ++after;
    }
  };
  auto* s = engine->CreateObject("S")->AddComponent<SelfStopper>();
  s->StartRoutine(s->Run());
  engine->RunFrames(5);
  EXPECT_EQ(s->after, 0);
}

TEST_F(TimeTest, RoutineRunsAtOnceUpToItsFirstWait) {
  class Eager : public Component {
   public:
    int steps = 0;
    Routine Run() {
      ++steps;
      co_await WaitSeconds(1);
      ++steps;
    }
  };
  auto* e = engine->CreateObject("E")->AddComponent<Eager>();
  e->StartRoutine(e->Run());
  // No frame has run yet, so this first step happened inside StartRoutine.
  EXPECT_EQ(e->steps, 1);
  engine->RunFor(1.0);
  EXPECT_EQ(e->steps, 2);
}

TEST_F(TimeTest, FixedUpdateRunsEveryTwentyMilliseconds) {
  class Counter : public Component {
   public:
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
  };
  auto* c = engine->CreateObject("C")->AddComponent<Counter>();
  engine->RunFor(1.0);
  // One second holds 50 steps of 20 ms but 60 frames, so the count follows the clock and not the
  // frames.
  EXPECT_EQ(c->fixed, 50);
}

TEST(RandomTest, RangeIsInclusiveAndScriptedValuesComeFirst) {
  RandomService rng(7);
  std::vector<int> seen(7, 0);
  for (int i = 0; i < 6000; ++i) {
    const int v = rng.Range(1, 6);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 6);
    ++seen[static_cast<std::size_t>(v)];
  }
  // An even spread gives 1000 hits a face with a standard deviation of about 29, so 800 leaves
  // wide room. Index 0 of seen is unused.
  for (int face = 1; face <= 6; ++face) {
    EXPECT_GT(seen[static_cast<std::size_t>(face)], 800) << face;
  }
  rng.Script({6, 1, 3});
  EXPECT_EQ(rng.Range(1, 6), 6);
  EXPECT_EQ(rng.Range(1, 6), 1);
  EXPECT_EQ(rng.Range(1, 6), 3);
  EXPECT_EQ(rng.ScriptedLeft(), 0u);
  EXPECT_EQ(rng.ScriptErrors(), 0);
}

TEST(RandomTest, ScriptedValueOutsideItsDrawIsReportedAndReplaced) {
  RandomService rng(7);
  std::vector<std::string> lines;
  // The sink holds lines by reference, so the previous sink is put back before the assertions,
  // where a failing ASSERT_EQ would return early.
  auto previous = SetLogSink([&](std::string_view l) { lines.emplace_back(l); });
  rng.Script({6});
  const int v = rng.Range(1, 5);
  SetLogSink(previous);
  EXPECT_GE(v, 1);
  EXPECT_LE(v, 5);
  EXPECT_EQ(rng.ScriptErrors(), 1);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("SCRIPT ERROR"), std::string::npos);
}

TEST(RandomTest, SameSeedSameSequence) {
  RandomService a(99), b(99);
  for (int i = 0; i < 100; ++i) {
    // Draws alternate between the two generators, so the match also shows that neither advances
    // the other.
    ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
  }
}

}  // namespace
}  // namespace crease
