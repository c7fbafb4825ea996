// Subjects for tests/harness: small tests that the shared main must fail or pass. They run only
// when tests/harness starts this program with a filter, never under CTest on their own.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "common/EngineFixture.h"
#include "common/StrictTests.h"
#include "render/ScreenshotSession.h"

namespace crease {
namespace {

using testing::EngineTest;

// A helper that asserts, as the fixtures' helpers do.
void FindOrFail(const GameObject* o) {
  ASSERT_NE(o, nullptr) << "no such object";
}

TEST(Subject, AFailedAssertInAHelperStopsTheTest) {
  FindOrFail(nullptr);
  std::puts("REACHED AFTER THE HELPER");
}

TEST(Subject, APassingHelperLetsTheTestGoOn) {
  Engine engine(std::make_unique<MemoryPrefStore>());
  FindOrFail(engine.CreateObject("Here"));
  std::puts("REACHED AFTER THE HELPER");
}

class Thrower : public Component {
 public:
  void Update() override { throw std::runtime_error("thrown in a frame"); }
};

TEST_F(EngineTest, SubjectAnExceptionCaughtInAFrameFailsTheTest) {
  engine->CreateObject("T")->AddComponent<Thrower>();
  engine->RunFrames(1);
}

TEST_F(EngineTest, SubjectAnExceptionTheTestExpectsPasses) {
  engine->CreateObject("T")->AddComponent<Thrower>();
  testing::ExpectCaughtExceptions(2);
  engine->RunFrames(2);
}

TEST_F(EngineTest, SubjectAScriptedValueNeverDrawnFailsTheTest) {
  engine->random().Script({3, 4});
  EXPECT_EQ(engine->random().Range(1, 6), 3);
}

TEST_F(EngineTest, SubjectAScriptedValueOutOfItsRangeFailsTheTest) {
  engine->random().Script({9});
  const int die = engine->random().Range(1, 6);
  EXPECT_TRUE(die >= 1 && die <= 6);
}

TEST_F(EngineTest, SubjectScriptedValuesAllDrawnPass) {
  engine->random().Script({3, 4});
  EXPECT_EQ(engine->random().Range(1, 6), 3);
  EXPECT_EQ(engine->random().Range(1, 6), 4);
}

// Run with PATH emptied, so no Xvfb can start.
TEST(Subject, AScreenshotSessionWithoutADisplay) {
  testing::ScreenshotSession game;
  if (game.skipped()) {
    GTEST_SKIP() << game.skipReason();
  }
  ADD_FAILURE() << "a display started with PATH=" << std::getenv("PATH");
}

}  // namespace
}  // namespace crease
