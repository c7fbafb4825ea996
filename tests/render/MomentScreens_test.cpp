// The screens of a player's big moments and of the panels around a match, as the real binary draws
// them in a window: the no-network panel, the overs chooser, the FOUR / SIX / OUT banners, the
// pause screen with the sound on and off, a 20-over innings' card of five bowlers, the result
// panel with its margin, and the season's win with its cup and gems. As in the other screenshot
// tests, each key label must show in its own box in its own colour.
#include <gtest/gtest.h>

#include <string>

#include "Screens.h"

namespace crease::testing {
namespace {

constexpr int kMatchScene = GameplaySceneOf(kQuickPlayMode);

// How much of a box is warm gold (red well above blue), as a cup or a coin is drawn.
double ShareOfGold(const render::Picture& shot, const PixelBox& box) {
  long gold = 0, all = 0;
  for (int y = box.y0; y < box.y1; ++y) {
    for (int x = box.x0; x < box.x1; ++x) {
      const auto p = PixelAt(shot, x, y);
      gold += p[0] > p[2] + 60 && p[1] > p[2] + 20 ? 1 : 0;
      ++all;
    }
  }
  return all > 0 ? static_cast<double>(gold) / static_cast<double>(all) : 0;
}

// Offline from the first start: the no-network panel, PLAY OFFLINE, a 20-over quick-play match
// chosen on the team panel, its first three balls a four, a six and a wicket, the pause screen
// on the way, the five bowlers' card when the side is all out and the result after the chase.
TEST(MomentScreensTest, AnOfflineTwentyOverMatchFromTheNetworkPanelToItsResult) {
  Screens s({"--offline"});
  if (s.skipped()) {
    GTEST_SKIP() << s.skipReason();
  }
  s.Ok("pref-set-int GameTutorial 1");
  s.Ok("step 3.2");
  ASSERT_EQ(s.Scene(), kMenuScene);
  ASSERT_TRUE(s.Active("Canvas/NoInternet"));
  {
    SCOPED_TRACE("no network");
    const render::Picture shot = s.Capture("no_network");
    for (const char* label :
         {"Title", "Message", "Hint", "RetryConnection/Text", "PlayOffline/Text", "Exit/Text"}) {
      s.ExpectLabel(shot, kMenuScene, std::string("Canvas/NoInternet/") + label);
    }
  }
  s.Ok("click Canvas/NoInternet/PlayOffline");
  s.Ok("step 0.05");
  ASSERT_TRUE(s.Active("Canvas/Menu"));

  s.Ok("click */quick_play");
  s.Ok("type */playername/playername Sam Stone");
  s.Ok("click */Playername_text");
  s.Ok("click */Overs_20");
  {
    SCOPED_TRACE("overs chooser");
    const render::Picture shot = s.Capture("overs_chooser");
    const std::string chooser = "Canvas/TeamSelectionQuick/OversChooser/";
    s.ExpectLabel(shot, kMenuScene, chooser + "Caption");
    for (const char* overs : {"2", "5", "10", "20"}) {
      s.ExpectLabel(shot, kMenuScene, chooser + "Overs_" + overs + "/Text");
    }
    // The chosen length is the one in the accent colour.
    const auto chosen = s.ColourOf("*/Overs_20");
    const PixelBox twenty = PixelBoxOf(shot, s.RectOf(kMenuScene, chooser + "Overs_20"));
    const PixelBox two = PixelBoxOf(shot, s.RectOf(kMenuScene, chooser + "Overs_2"));
    EXPECT_GT(ShareOfColour(shot, twenty, chosen), 0.4);
    EXPECT_LT(ShareOfColour(shot, two, chosen), 0.05);
  }
  s.Ok("click */quickbuttons_0");
  s.Ok("click */TeamSelectionQuick/Confirm_GameEdition");
  ASSERT_TRUE(s.Active("Canvas/TossSelection"));
  s.WinTheToss();
  s.Ok("click */BatButton");
  s.Ok("step 2.2");
  ASSERT_EQ(s.Scene(), kMatchScene);
  ASSERT_TRUE(s.WaitFor("Canvas/Pointtable", 2));
  s.Ok("click Canvas/Pointtable/PlayButton");
  s.Ok("step 0.05");
  ASSERT_TRUE(s.Active("Canvas/gameplay"));

  // Each banner is taken once it has popped up, while the shot is being played.
  const std::string banner = "Canvas/gameplay/MomentBanner/MomentText";
  const struct {
    int userDie, computerDie;
    const char* text;
    const char* picture;
  } kMoments[] = {{4, 1, "FOUR!", "banner_four"}, {6, 1, "SIX!", "banner_six"}, {3, 3, "OUT!", "banner_out"}};
  for (const auto& moment : kMoments) {
    SCOPED_TRACE(moment.picture);
    s.Throw(moment.userDie, moment.computerDie);
    ASSERT_TRUE(s.WaitFor(banner, 8)) << "no banner for the shot";
    s.Ok("step 0.35");
    EXPECT_EQ(s.Send("text " + banner), std::string("ok ") + moment.text);
    const render::Picture shot = s.Capture(moment.picture);
    s.ExpectLabel(shot, kMatchScene, banner, 0.03);
    s.Settle();
  }

  // The pause screen, with the sound on and then off: the switch says which and looks it.
  s.Ok("click Canvas/gameplay/PauseButton");
  ASSERT_TRUE(s.Active("Canvas/pause"));
  std::array<int, 3> soundOn{};
  for (const char* state : {"ON", "OFF"}) {
    SCOPED_TRACE(std::string("pause, sound ") + state);
    EXPECT_EQ(s.Send("text Canvas/pause/SoundButton/Text"), std::string("ok SOUND: ") + state);
    const render::Picture shot =
        s.Capture(std::string("pause_sound_") + (state == std::string("ON") ? "on" : "off"));
    for (const char* label :
         {"Title", "ResumeButton/Text", "TableButton/Text", "SoundButton/Text", "MenuButton/Text"}) {
      s.ExpectLabel(shot, kMatchScene, std::string("Canvas/pause/") + label);
    }
    const auto colour = s.ColourOf("Canvas/pause/SoundButton");
    const PixelBox button = PixelBoxOf(shot, s.RectOf(kMatchScene, "Canvas/pause/SoundButton"));
    EXPECT_GT(ShareOfColour(shot, button, colour), 0.4) << "the switch is drawn in its state's colour";
    if (state == std::string("ON")) {
      soundOn = colour;
      s.Ok("click Canvas/pause/SoundButton");
    } else {
      EXPECT_FALSE(Near(colour, soundOn)) << "on and off look alike";
      s.Ok("click Canvas/pause/SoundButton");
    }
  }
  s.Ok("click Canvas/pause/ResumeButton");
  ASSERT_TRUE(s.Active("Canvas/gameplay"));

  // Two runs a ball until each of the five bowlers has bowled an over, then nine wickets in a row:
  // all out for 64, with a row for each of the five.
  for (int ball = 3; ball < 30; ++ball) {
    s.Roll(2, 1);
  }
  for (int ball = 30; ball < 39 && s.Active("Canvas/gameplay"); ++ball) {
    s.Roll(3, 3);
  }
  ASSERT_TRUE(s.WaitFor("Canvas/summary", 5));
  {
    SCOPED_TRACE("five bowlers");
    const render::Picture shot = s.Capture("summary_five_bowlers");
    const std::string card = "Canvas/summary/BowlingCard/";
    const Rect cardBox = s.RectOf(kMatchScene, "Canvas/summary/BowlingCard");
    const char* const kOvers[] = {"ok 2", "ok 1.3", "ok 1", "ok 1", "ok 1"};  // 6.3 overs in turn
    for (int b = 0; b < 5; ++b) {
      const std::string row = card + "Row_" + std::to_string(b) + "/";
      for (const char* column : {"bowlers_name_", "bowlers_overs_", "bowlers_wickets_", "bowlers_runs_"}) {
        s.ExpectLabel(shot, kMatchScene, row + column + std::to_string(b));
      }
      EXPECT_EQ(s.Send("text " + row + "bowlers_overs_" + std::to_string(b)), kOvers[b]);
      const Rect r = s.RectOf(kMatchScene, row.substr(0, row.size() - 1));
      EXPECT_GE(r.y, cardBox.y) << "row " << b << " is inside its card";
    }
    const Rect total = s.RectOf(kMatchScene, "Canvas/summary/InningsTotal");
    EXPECT_GE(cardBox.y, total.y + total.height) << "the card ends above the innings total";
    s.ExpectLabel(shot, kMatchScene, "Canvas/summary/InningsTotal");
  }

  // The chase, all out in ten balls: the result panel says by how much.
  s.Ok("click Canvas/summary/ContinueButton");
  s.Ok("step 0.05");
  for (int ball = 0; ball < 10 && s.Active("Canvas/gameplay"); ++ball) {
    s.Roll(3, 3);
  }
  ASSERT_TRUE(s.WaitFor("Canvas/Won", 5));
  s.Ok("step 0.5");
  {
    SCOPED_TRACE("result");
    EXPECT_EQ(s.Send("text Canvas/Won/Margin"), "ok You won by 64 runs");
    const render::Picture shot = s.Capture("result_won");
    for (const char* label : {"Title", "Margin", "FirstInnings", "SecondInnings", "rewardCoinText",
                              "ClaimButton/Text", "rewardCoinBtn/Text"}) {
      s.ExpectLabel(shot, kMatchScene, std::string("Canvas/Won/") + label);
    }
  }
}

// A won final: the season's win with the cup drawn and the gems counted up to the prize.
TEST(MomentScreensTest, AWonFinalShowsTheCupAndTheGemsCountedUp) {
  Screens s;
  if (s.skipped()) {
    GTEST_SKIP() << s.skipReason();
  }
  s.ToTheMenu();
  s.StartQuickPlay();
  s.MakeTheNextMatchTheFinal(1);
  s.WinTheToss();
  s.Ok("click */BatButton");
  s.Ok("step 2.2");
  ASSERT_EQ(s.Scene(), kMatchScene);
  ASSERT_TRUE(s.WaitFor("Canvas/Pointtable", 2));
  s.Ok("click Canvas/Pointtable/PlayButton");
  s.Ok("step 0.05");
  for (int ball = 0; ball < 6; ++ball) {
    s.Roll(6, 1);
  }
  ASSERT_TRUE(s.WaitFor("Canvas/summary/ContinueButton", 5));
  s.Ok("click Canvas/summary/ContinueButton");
  s.Ok("step 0.05");
  for (int ball = 0; ball < 6 && s.Active("Canvas/gameplay"); ++ball) {
    s.Roll(2, 5);  // the computer's die bats: a dot every ball
  }
  ASSERT_TRUE(s.WaitFor("Canvas/summary/ContinueButton", 5));
  s.Ok("click Canvas/summary/ContinueButton");
  ASSERT_TRUE(s.WaitFor("Canvas/seasonwon", 2));
  // Halfway through the count the gems are on their way; at its end they are all there.
  s.Ok("step 0.6");
  const std::string counting = s.Send("text Canvas/seasonwon/RewardGems");
  EXPECT_NE(counting, "ok 0");
  EXPECT_NE(counting, "ok 50");
  s.Ok("step 1");
  EXPECT_EQ(s.Send("text Canvas/seasonwon/RewardGems"), "ok 50");
  {
    SCOPED_TRACE("season won");
    const render::Picture shot = s.Capture("season_won");
    for (const char* label : {"Title", "Message", "RewardGems", "ContinueButton/Text"}) {
      s.ExpectLabel(shot, kMatchScene, std::string("Canvas/seasonwon/") + label);
    }
    const PixelBox cup = PixelBoxOf(shot, s.RectOf(kMatchScene, "Canvas/seasonwon/Trophy"));
    EXPECT_GT(ShareOfGold(shot, cup), 0.2) << "no cup drawn";
  }
}

}  // namespace
}  // namespace crease::testing
