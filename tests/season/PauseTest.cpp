// The pause screen in a match: RESUME, the points table and back, the sound switch showing its
// state, MENU leaving the match, and Escape opening and closing it as the window's keys do.
#include <gtest/gtest.h>

#include "app/WindowInput.h"
#include "common/SeasonFixture.h"
#include "engine/audio/Audio.h"

namespace crease {
namespace {

class PauseTest : public testing::SeasonTest {
 protected:
  void SetUp() override {
    SeasonTest::SetUp();
    AudioListener::SetVolume(1);
  }
  void TearDown() override {
    AudioListener::SetVolume(1);
    SeasonTest::TearDown();
  }
  void ToTheMatch() {
    NewSeasonScene(3);
    Click("Canvas/Pointtable/PlayButton");
    ASSERT_EQ(Panel(), "gameplay");
  }
};

TEST_F(PauseTest, ResumeTheTableAndTheSoundSwitchKeepTheMatchAsItWas) {
  ToTheMatch();
  Bowl(4, 1);
  Click("*/PauseButton");
  ASSERT_EQ(Panel(), "pause");
  EXPECT_EQ(Text("Canvas/pause/SoundButton/Text"), "SOUND: ON");
  const std::string onColour = Do("color Canvas/pause/SoundButton");
  Click("Canvas/pause/SoundButton");
  EXPECT_EQ(Text("Canvas/pause/SoundButton/Text"), "SOUND: OFF");
  EXPECT_EQ(AudioListener::volume(), 0.0f);
  EXPECT_NE(Do("color Canvas/pause/SoundButton"), onColour) << "on and off look different";
  Click("Canvas/pause/ResumeButton");
  ASSERT_EQ(Panel(), "gameplay");
  EXPECT_EQ(Text("*/Scoretext"), "4");

  Click("*/PauseButton");
  EXPECT_EQ(Text("Canvas/pause/SoundButton/Text"), "SOUND: OFF") << "the switch remembers";
  Click("Canvas/pause/SoundButton");
  EXPECT_EQ(AudioListener::volume(), 1.0f);
  Click("Canvas/pause/TableButton");
  ASSERT_EQ(Panel(), "Pointtable");
  Click("Canvas/Pointtable/PlayButton");
  ASSERT_EQ(Panel(), "gameplay");
  EXPECT_EQ(Text("*/Scoretext"), "4") << "the match goes on where it stood";
}

TEST_F(PauseTest, MenuLeavesTheMatchWhichStartsAgainFromItsToss) {
  ToTheMatch();
  const GameData before = StoredSeason(3);
  Bowl(6, 1);
  Click("*/PauseButton");
  Click("Canvas/pause/MenuButton");
  ASSERT_EQ(Do("step 0.05"), "ok");
  EXPECT_EQ(Do("scene"), "ok 2");
  const GameData after = StoredSeason(3);
  EXPECT_EQ(after.matchplayed, before.matchplayed) << "the match left counts for nothing";
  EXPECT_EQ(after.vsiteration, before.vsiteration);
  // Choosing the mode again goes on with the season: the same match's toss.
  MenuController::playOffline = true;  // whatever this machine's network, the menu is shown
  ASSERT_EQ(Do("step 0.1"), "ok");
  Click("*/quick_play");
  EXPECT_EQ(Do("active Canvas/TossSelection"), "ok true");
  MenuController::playOffline = false;
}

TEST_F(PauseTest, EscapeOpensThePauseScreenInAMatchAndClosesItAgain) {
  ToTheMatch();
  UiInput input(*engine);
  WindowInput keys(*engine, input);
  engine->SetInputPhase(input.Phase());
  const auto escape = [&] {
    keys.KeyDown(Key::Escape, false);
    engine->RunFrames(1);
  };
  escape();
  EXPECT_EQ(Panel(), "pause");
  escape();
  EXPECT_EQ(Panel(), "gameplay");
  engine->SetInputPhase({});
}

}  // namespace
}  // namespace crease
