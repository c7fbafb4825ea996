#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "engine/Facades.h"
#include "game/frontend/SplashLoading.h"
#include "scenes/SplashScene.h"

namespace crease {
namespace {

class SplashTest : public testing::EngineTest {
 protected:
  SplashTest() {
    engine->RegisterScene(0, BuildSplashScene);
    engine->RegisterScene(1, [](Engine& e) { e.CreateObject("Tutorial"); });
    engine->RegisterScene(2, [](Engine& e) { e.CreateObject("Menu"); });
    engine->LoadSceneNow(0);
    splash = FindSplash();
  }
  SplashLoading* FindSplash() const {
    GameObject* o = engine->Find("*/splashloading");
    return o != nullptr ? o->GetComponent<SplashLoading>() : nullptr;
  }
  // The assertion sits here because ASSERT macros return from a void function, which a constructor
  // is not.
  void SetUp() override { ASSERT_NE(splash, nullptr) << "the splash scene has no splashloading"; }
  SplashLoading* splash = nullptr;
};

TEST_F(SplashTest, FirstRunGoesToTheTutorialAtThreeSecondsAndLaterRunsToTheMenu) {
  engine->RunFor(2.99);
  EXPECT_EQ(engine->ActiveSceneIndex(), 0);
  EXPECT_FALSE(PlayerPrefs::HasKey("GameTutorial"));
  engine->RunFor(0.05);
  EXPECT_EQ(engine->ActiveSceneIndex(), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("GameTutorial"), 1);

  // LoadScene takes effect during a frame, so one is run before the second three-second wait
  // begins.
  engine->LoadScene(0);
  engine->RunFrames(1);
  engine->RunFor(3.05);
  EXPECT_EQ(engine->ActiveSceneIndex(), 2);
}

TEST_F(SplashTest, AnyStoredValueOfTheKeyCountsAsSeen) {
  PlayerPrefs::SetInt("GameTutorial", 0);
  engine->RunFor(3.05);
  EXPECT_EQ(engine->ActiveSceneIndex(), 2);
}

TEST_F(SplashTest, BarAndTimerAreIndependent) {
  struct Case {
    float speed;
    float fillAtChange;
  };
  // At speed 10 the bar gains 10 percent a second, so three seconds give 0.3; at 1000 it would
  // reach 3000 percent and is held at 1.0.
  for (const Case c : {Case{10, 0.3f}, Case{1000, 1.0f}}) {
    splash->speed = c.speed;
    splash->shownPercent = 0;
    Image* bar = splash->barFill;
    float lastFill = 0;
    // The scene changes at three seconds whatever the bar does; ten seconds of frames at most.
    for (int frame = 0; frame < 600 && engine->ActiveSceneIndex() == 0; ++frame) {
      // Read before the frame, since the bar belongs to the scene that this frame may unload.
      lastFill = bar->fillAmount();
      engine->RunFrames(1);
    }
    ASSERT_NE(engine->ActiveSceneIndex(), 0) << "the splash never moved on, speed " << c.speed;
    EXPECT_NEAR(lastFill, c.fillAtChange, 0.01f) << "speed " << c.speed;
    engine->LoadScene(0);
    engine->RunFrames(1);
    splash = FindSplash();
    ASSERT_NE(splash, nullptr);
  }
}

}  // namespace
}  // namespace crease
