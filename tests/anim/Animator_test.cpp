/*
 * Steps an Animator through known frame lengths and checks which clip events fire, on which frame
 * and in what order. The fixture puts a Recorder and an Animator on one object; the animator hands
 * each event it reaches to the recorder, which adds the name and frame to a list owned by the
 * fixture. Tests start a state with PlayFresh, advance the engine and compare that list with
 * frames worked out from the clip times. PlayFresh empties the list but the engine's frame count
 * runs on, so a second pass in the same test expects higher frame numbers.
 */
#include "engine/anim/Animator.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "engine/Facades.h"
#include "engine/Log.h"

namespace crease {
namespace {

struct Fired {
  std::string function;
  std::uint64_t frame;
  friend bool operator==(const Fired&, const Fired&) = default;
};
// Lets a failed comparison print entries such as Release@30 instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Fired& f) {
  return out << f.function << "@" << f.frame;
}

// Records the events it knows, with the frame they fired on.
class Recorder : public Component, public AnimationEventReceiver {
 public:
  Recorder(std::vector<Fired>& fired, std::set<std::string> known)
      : fired_(fired), known_(std::move(known)) {}
  // Returning false tells the animator that this receiver did not take the event; the last test
  // relies on that to get an unknown event logged.
  bool OnAnimationEvent(std::string_view function) override {
    if (known_.count(std::string(function)) == 0) {
      return false;
    }
    fired_.push_back({std::string(function), Time::frameCount()});
    // The hook runs after the event is stored, so a hook that switches state still leaves the
    // event in the list. It is empty by default, and calling an empty std::function would throw.
    if (onEvent) {
      onEvent(function);
    }
    return true;
  }
  std::function<void(std::string_view)> onEvent;

 private:
  std::vector<Fired>& fired_;
  std::set<std::string> known_;
};

// Events are listed out of time order on purpose, so the tests also cover that they fire by time.
// The default state is not the first in the list, which shows that it is found by name.
AnimatorController Bowler() {
  AnimatorController c;
  c.defaultState = "idle";
  // 0.25 s is exactly 15 frames of 1/60 s, 0.1 s exactly 6.
  c.states.push_back({"run", {"run", 0.25f, true, {{0.1f, "Mid"}, {0.25f, "End"}, {0.0f, "Begin"}}}});
  c.states.push_back({"idle", {"idle", 1.0f, true, {}}});
  c.states.push_back({"bowl", {"bowl", 1.0f, false, {{0.5f, "Release"}, {0.0f, "Begin"}, {1.0f, "End"}}}});
  return c;
}

class AnimatorTest : public testing::EngineTest {
 protected:
  AnimatorTest() {
    GameObject* o = engine->CreateObject("Bowler");
    recorder = o->AddComponent<Recorder>(fired, std::set<std::string>{"Begin", "Mid", "Release", "End"});
    animator = o->AddComponent<Animator>();
    animator->SetController(Bowler());
  }
  // Plays `state` so that the next frame (frame n + 1) is its first advance.
  void PlayFresh(std::string_view state) {
    // ASSERT_TRUE returns from the enclosing function, which is why this helper returns void.
    ASSERT_TRUE(animator->Play(state));
    fired.clear();
  }

  std::vector<Fired> fired;
  Recorder* recorder = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultState) {
  EXPECT_EQ(animator->currentState(), "idle");
  EXPECT_EQ(animator->time(), 0);
}

TEST_F(AnimatorTest, EventsFireOnceOnTheFrameThatReachesThem) {
  PlayFresh("bowl");
  // 29 frames are about 0.483 s, just short of Release at 0.5 s. Begin sits at time 0 and fires
  // with the first advance, not inside Play.
  engine->RunFrames(29);
  EXPECT_EQ(fired, (std::vector<Fired>{{"Begin", 1}}));
  engine->RunFrames(1);  // frame 30 ends at exactly 0.5 s
  EXPECT_EQ(fired.back(), (Fired{"Release", 30}));
  // Runs on to frame 120, twice the length of the clip, to show that End fires once at frame 60
  // and nothing repeats.
  engine->RunFrames(90);
  EXPECT_EQ(fired, (std::vector<Fired>{{"Begin", 1}, {"Release", 30}, {"End", 60}}));
  EXPECT_TRUE(animator->finished());
  EXPECT_EQ(animator->normalizedTime(), 1.0f) << "a finished clip holds its last frame";
  EXPECT_EQ(animator->currentState(), "bowl");
}

TEST_F(AnimatorTest, LoopingClipFiresEachEventOncePerPassAcrossTheWrap) {
  PlayFresh("run");
  engine->RunFrames(60);  // four passes of 15 frames
  std::vector<Fired> expected;
  // For the pass that starts at 15, Mid is due at frame 21, End at 30 and the next Begin also at
  // 30. Only the first Begin has no wrap before it and comes on frame 1.
  for (std::uint64_t start : {0u, 15u, 30u, 45u}) {
    if (start == 0) {
      expected.push_back({"Begin", 1});
    }
    expected.push_back({"Mid", start + 6});
    expected.push_back({"End", start + 15});
    expected.push_back({"Begin", start + 15});  // the next pass's start is reached with the wrap
  }
  EXPECT_EQ(fired, expected);
  EXPECT_EQ(animator->completedLoops(), 4);
  // 60 frames are exactly four times 0.25 s, and a time that lands on the end of a loop reads as
  // 0, not 0.25.
  EXPECT_EQ(animator->time(), 0);
}

TEST_F(AnimatorTest, ALongFrameFiresEverythingItPassesInOrder) {
  struct Case {
    const char* state;
    double seconds;
    std::vector<std::string> expected;
  };
  // 0.6 s of run is two full passes plus 0.1 s, which just reaches the third Mid. The bowl does
  // not loop, so 5 s still gives each event once.
  const std::vector<Case> cases{
      {"run", 0.6, {"Begin", "Mid", "End", "Begin", "Mid", "End", "Begin", "Mid"}},
      {"bowl", 5.0, {"Begin", "Release", "End"}},
  };
  for (const Case& c : cases) {
    PlayFresh(c.state);
    engine->Frame(SecondsToMicros(c.seconds));
    std::vector<std::string> names;
    for (const Fired& f : fired) {
      names.push_back(f.function);
    }
    EXPECT_EQ(names, c.expected) << c.state;
  }
  EXPECT_TRUE(animator->finished());
}

TEST_F(AnimatorTest, PlayRestartsAndUnknownStateKeepsTheCurrentOne) {
  PlayFresh("bowl");
  // 40 frames are about 0.67 s, past Release but before End, hence two events.
  engine->RunFrames(40);
  ASSERT_EQ(fired.size(), 2u);

  std::vector<std::string> lines;
  auto previous = SetLogSink([&](std::string_view l) { lines.emplace_back(l); });
  EXPECT_FALSE(animator->Play("celebrate"));
  SetLogSink(previous);
  EXPECT_EQ(animator->currentState(), "bowl");
  // This bowl started when the engine clock was at zero, so equal times show that the failed Play
  // neither restarted nor stopped it.
  EXPECT_EQ(animator->time(), engine->nowUs() / 1e6);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("celebrate"), std::string::npos);

  PlayFresh("bowl");
  EXPECT_EQ(animator->time(), 0);
  engine->RunFrames(30);
  // The replay starts after frame 40: its first advance is frame 41 and Release comes at 40 + 30 =
  // 70.
  EXPECT_EQ(fired, (std::vector<Fired>{{"Begin", 41}, {"Release", 70}}));
}

TEST_F(AnimatorTest, AReceiverThatPlaysAnotherStateEndsTheOldPass) {
  recorder->onEvent = [this](std::string_view f) {
    // Switches state from inside the animator's own event dispatch, while End of the bowl is still
    // waiting in the same frame.
    if (f == "Release") {
      animator->Play("run");
    }
  };
  PlayFresh("bowl");
  engine->Frame(SecondsToMicros(2.0));  // passes Release and End of the bowl in one frame
  EXPECT_EQ(fired.back().function, "Release");
  EXPECT_EQ(animator->currentState(), "run");
  // The rest of the long frame is not spent on the new state; run begins its first advance on the
  // next frame.
  EXPECT_EQ(animator->time(), 0);
  fired.clear();
  engine->RunFrames(1);
  EXPECT_EQ(fired, (std::vector<Fired>{{"Begin", engine->frameCount()}}));
}

TEST_F(AnimatorTest, EnablingAndRebindRestartTheDefaultState) {
  // Three ways back to the default state: an explicit Rebind, turning the component off and on,
  // and hiding and showing its object.
  const std::vector<std::function<void()>> restarts{
      [this] { animator->Rebind(); },
      [this] {
        animator->SetEnabled(false);
        animator->SetEnabled(true);
      },
      [this] {
        animator->gameObject()->SetActive(false);
        animator->gameObject()->SetActive(true);
      },
  };
  for (std::size_t i = 0; i < restarts.size(); ++i) {
    PlayFresh("bowl");
    engine->RunFrames(10);
    restarts[i]();
    EXPECT_EQ(animator->currentState(), "idle") << i;
    EXPECT_EQ(animator->time(), 0) << i;
  }

  animator->SetEnabled(false);
  auto previous = SetLogSink([](std::string_view) {});
  EXPECT_FALSE(animator->Play("bowl")) << "a stopped animator does not play";
  SetLogSink(previous);
  animator->SetEnabled(true);
  EXPECT_EQ(animator->currentState(), "idle");
}

TEST_F(AnimatorTest, SpeedScalesTheAdvance) {
  struct Case {
    float speed;
    int frames;
    double expectedTime;
  };
  // Two times 15 frames and half of 60 frames both come to 0.5 s. A speed of zero holds the clip
  // at its start, and a negative one does not run it backwards.
  for (const Case& c :
       {Case{2.0f, 15, 0.5}, Case{0.5f, 60, 0.5}, Case{0.0f, 30, 0.0}, Case{-1.0f, 30, 0.0}}) {
    PlayFresh("bowl");
    animator->speed = c.speed;
    engine->RunFrames(c.frames);
    EXPECT_NEAR(animator->time(), c.expectedTime, 1e-6) << c.speed;
  }
}

TEST_F(AnimatorTest, AnEventNoReceiverKnowsIsLogged) {
  AnimatorController c;
  // The recorder does not know Wave and returns false for it. No default state is set in this
  // controller.
  c.states.push_back({"wave", {"wave", 0.1f, false, {{0.05f, "Wave"}}}});
  std::vector<std::string> lines;
  auto previous = SetLogSink([&](std::string_view l) { lines.emplace_back(l); });
  animator->SetController(c);
  EXPECT_EQ(animator->currentState(), "wave") << "with no default named, the first state starts";
  // Ten frames run past the end of the 0.1 s clip, so one log line means one report for the event,
  // not one per frame.
  engine->RunFrames(10);
  SetLogSink(previous);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("'Wave'"), std::string::npos);
}

}  // namespace
}  // namespace crease
