/*
 * Drives the splashloading component through the real splash scene, with scenes 1 and 2 reduced to
 * one named object each. The tests advance engine time and watch the active scene index, the
 * GameTutorial preference and the bar's fill.
 */
#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "engine/Facades.h"
#include "game/frontend/splashloading.h"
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
    splash = engine->Find("*/splashloading")->GetComponent<splashloading>();
  }
  splashloading* splash = nullptr;
};

TEST_F(SplashTest, FirstRunGoesToTheTutorialAtThreeSecondsAndLaterRunsToTheMenu) {
  // Stops just short of the limit; the next 0.05 brings the total to 3.04 and crosses it.
  engine->RunFor(2.99);
  EXPECT_EQ(engine->ActiveSceneIndex(), 0);
  EXPECT_FALSE(PlayerPrefs::HasKey("GameTutorial"));
  engine->RunFor(0.05);
  EXPECT_EQ(engine->ActiveSceneIndex(), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("GameTutorial"), 1);

  engine->LoadScene(0);
  engine->RunFrames(1);
  engine->RunFor(3.05);
  EXPECT_EQ(engine->ActiveSceneIndex(), 2);
}

TEST_F(SplashTest, AnyStoredValueOfTheKeyCountsAsSeen) {
  // Zero is stored on purpose: the key's presence decides, not its value.
  PlayerPrefs::SetInt("GameTutorial", 0);
  engine->RunFor(3.05);
  EXPECT_EQ(engine->ActiveSceneIndex(), 2);
}

TEST_F(SplashTest, BarAndTimerAreIndependent) {
  struct Case {
    float speed;
    float fillAtChange;
  };
  for (const Case c : {Case{10, 0.3f}, Case{1000, 1.0f}}) {
    splash->speed = c.speed;
    splash->currentamount = 0;
    Image* bar = splash->bar_fill_Img;
    float lastFill = 0;
    // The first pass leaves for scene 1 and stores the key, so the second leaves for scene 2; the
    // loop therefore tests only for leaving 0.
    while (engine->ActiveSceneIndex() == 0) {
      lastFill = bar->fillAmount();
      engine->RunFrames(1);
    }
    EXPECT_NEAR(lastFill, c.fillAtChange, 0.01f) << "speed " << c.speed;
    engine->LoadScene(0);
    engine->RunFrames(1);
    // The reload built a new component, so the old pointer must not be used in the next pass.
    splash = engine->Find("*/splashloading")->GetComponent<splashloading>();
  }
}

}  // namespace
}  // namespace crease
