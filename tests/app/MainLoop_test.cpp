// The one main loop, driven by a scripted command input over a frame source that counts what the
// loop asks of it.
#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/MainLoop.h"
#include "common/EngineFixture.h"
#include "engine/Log.h"

namespace crease {
namespace {

class ScriptedCommands final : public CommandInput {
 public:
  explicit ScriptedCommands(std::deque<std::string> lines) : lines_(std::move(lines)) {}
  bool Take(std::string& line) override {
    if (lines_.empty()) {
      return false;
    }
    line = lines_.front();
    lines_.pop_front();
    return true;
  }
  bool ended() override { return lines_.empty(); }

 private:
  std::deque<std::string> lines_;
};

// Headless steps; counts frames shown and can be told to fail while polling.
class CountingSource final : public FrameSource {
 public:
  std::int64_t NextStepUs() override { return clock.NextStepUs(); }
  void Poll() override {
    if (failPolls > 0) {
      --failPolls;
      throw std::runtime_error("no events today");
    }
  }
  void Present() override { ++presented; }
  void Idle(double) override { ++idles; }
  void Wake() override {}
  bool closeRequested() const override { return closed; }

  FixedStepClock clock;
  int presented = 0;
  int idles = 0;
  int failPolls = 0;
  bool closed = false;
};

class MainLoopTest : public testing::EngineTest {
 protected:
  std::vector<std::string> answers;
  AnswerWriter writer = [this](std::string_view a) { answers.emplace_back(a); };
  std::atomic<bool> stop{false};
  CountingSource source;
};

TEST_F(MainLoopTest, DrivenAnswersEachLineOnceShowsEachFrameAndEndsWithTheInput) {
  ScriptedCommands commands({"pref-set-int Coins 7", "step 0.05", "time", "nonsense"});
  MainLoop loop(*engine, source, &commands, stop, writer);
  EXPECT_EQ(loop.Run(), 0);
  EXPECT_EQ(answers, (std::vector<std::string>{"ok", "ok", "ok 0.05", "err unknown command 'nonsense'"}));
  EXPECT_EQ(engine->frameCount(), 3u);
  EXPECT_EQ(source.presented, 1 + 3) << "the first scene, then every driven frame";
  EXPECT_TRUE(loop.finished());
  EXPECT_FALSE(loop.Iterate()) << "an ended loop stays ended";
  EXPECT_EQ(answers.size(), 4u);
}

TEST_F(MainLoopTest, EveryWayOfStoppingEndsTheLoop) {
  // Free play, stopped each way in turn (quitting last: it cannot be undone).
  auto ended = [&](auto setUp) {
    source.closed = false;
    MainLoop loop(*engine, source, nullptr, stop, writer);
    EXPECT_TRUE(loop.Iterate()) << "a frame of free play";  // the positive control
    setUp();
    return !loop.Iterate();
  };
  EXPECT_TRUE(ended([&] { source.closed = true; }));
  EXPECT_TRUE(ended([&] { stop = true; }));
  stop = false;
  // Driven: `quit` ends the game (the engine's own quit, as the quit panel's, is the same flag).
  {
    ScriptedCommands commands({"quit", "time"});
    MainLoop loop(*engine, source, &commands, stop, writer);
    loop.Run();
    EXPECT_EQ(answers, std::vector<std::string>{"ok"}) << "nothing is read after quit";
  }
}

TEST_F(MainLoopTest, NoExceptionLeavesAnIteration) {
  std::vector<std::string> logged;
  LogSink previous = SetLogSink([&](std::string_view line) { logged.emplace_back(line); });
  {
    // A command whose frame throws answers err, and the next command is answered as usual.
    ScriptedCommands commands({"step 0.1", "time"});
    source.failPolls = 1;
    MainLoop loop(*engine, source, &commands, stop, writer);
    loop.Run();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0], "err internal error: no events today");
    EXPECT_EQ(answers[1].rfind("ok ", 0), 0u);
  }
  {
    // A frame of free play that throws is logged and the next frame runs.
    source.failPolls = 1;
    MainLoop loop(*engine, source, nullptr, stop, writer);
    const auto frames = engine->frameCount();
    EXPECT_TRUE(loop.Iterate());
    EXPECT_TRUE(loop.Iterate());
    EXPECT_EQ(engine->frameCount(), frames + 1);
  }
  SetLogSink(previous);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("no events today"), std::string::npos);
}

}  // namespace
}  // namespace crease
