// The screens a player sees on the way through a season, as the real binary draws them in a window:
// the menu, the toss, the points table, the scoreboard over the stage, the innings summary and the
// season-end panel. Each picture must be more than a blank fill, and the boxes of its key labels
// must show those labels in their own colours. The pictures are kept under <build>/screenshots/.
#include <gtest/gtest.h>

#include <string>

#include "Screens.h"

namespace crease::testing {
namespace {

TEST(ScreensTest, TheMenuAndTheTossShowTheirTitlesButtonsAndTheCoin) {
  Screens s;
  if (s.skipped()) {
    GTEST_SKIP() << s.skipReason();
  }
  s.ToTheMenu();
  {
    SCOPED_TRACE("menu");
    const render::Picture shot = s.Capture("menu");
    s.ExpectLabel(shot, kMenuScene, "Canvas/Menu/Title", 0.05);
    for (const char* mode : {"pslmode", "Iplmode", "quick_play"}) {
      s.ExpectLabel(shot, kMenuScene, std::string("Canvas/Menu/") + mode + "/Text");
    }
    s.ExpectLabel(shot, kMenuScene, "Canvas/Menu/CareerStatButton/Text");
    s.ExpectLabel(shot, kMenuScene, "Canvas/Menu/Wallet/Coinstext");
  }

  s.StartQuickPlay();
  s.WinTheToss();
  {
    SCOPED_TRACE("toss");
    const render::Picture shot = s.Capture("toss");
    s.ExpectLabel(shot, kMenuScene, "Canvas/TossSelection/statustext");
    s.ExpectLabel(shot, kMenuScene, "Canvas/TossSelection/HeadPng/Face");
    s.ExpectLabel(shot, kMenuScene, "Canvas/TossSelection/Tosswon/BatButton/Text");
    s.ExpectLabel(shot, kMenuScene, "Canvas/TossSelection/Tosswon/BowlButton/Text");
    // The fallen coin is drawn round its face: gold at its edge's middle, not at its corner.
    const PixelBox coin = PixelBoxOf(shot, s.RectOf(kMenuScene, "Canvas/TossSelection/HeadPng"));
    const auto rim = PixelAt(shot, coin.x0 + 3, (coin.y0 + coin.y1) / 2);
    EXPECT_GT(rim[0], rim[2] + 60) << "no gold at the coin's left edge";
    const auto corner = PixelAt(shot, coin.x0 + 2, coin.y0 + 2);
    EXPECT_LT(corner[0], rim[0] - 40) << "the coin is drawn as a square";
  }
}

// The final of a quick-play season, one over an innings, lost: the points table before it, the
// board after a four, the summary at the innings break and the season-end panel after the chase.
TEST(ScreensTest, AFinalFromThePointsTableToTheSeasonEnd) {
  Screens s;
  if (s.skipped()) {
    GTEST_SKIP() << s.skipReason();
  }
  s.ToTheMenu();
  s.StartQuickPlay();
  // The league already played, the user's team on top: the next match is the final.
  s.MakeTheNextMatchTheFinal(1);
  const int teams = static_cast<int>(s.Season(3).Pointtable_Teams.size());
  s.WinTheToss();
  s.Ok("click */BatButton");
  s.Ok("step 2.2");
  ASSERT_EQ(s.Scene(), GameplaySceneOf(kQuickPlayMode));
  ASSERT_TRUE(s.WaitFor("Canvas/Pointtable", 2));

  {
    SCOPED_TRACE("points table");
    const render::Picture shot = s.Capture("points_table");
    s.ExpectLabel(shot, GameplaySceneOf(kQuickPlayMode), "Canvas/Pointtable/Title", 0.05);
    for (int r = 0; r < teams; ++r) {
      const std::string row = "Canvas/Pointtable/highlightedrow_" + std::to_string(r);
      s.ExpectLabel(shot, GameplaySceneOf(kQuickPlayMode), row + "/teamtext_" + std::to_string(r));
      s.ExpectLabel(shot, GameplaySceneOf(kQuickPlayMode), row + "/pointtext_" + std::to_string(r));
    }
    s.ExpectLabel(shot, GameplaySceneOf(kQuickPlayMode), "Canvas/Pointtable/statusmatch");
    s.ExpectLabel(shot, GameplaySceneOf(kQuickPlayMode), "Canvas/Pointtable/PlayButton/Text");
    // The user's row (the top one) is marked in blue, the others are not.
    const PixelBox mine =
        PixelBoxOf(shot, s.RectOf(GameplaySceneOf(kQuickPlayMode), "Canvas/Pointtable/highlightedrow_0"));
    const PixelBox other =
        PixelBoxOf(shot, s.RectOf(GameplaySceneOf(kQuickPlayMode), "Canvas/Pointtable/highlightedrow_1"));
    const std::array<int, 3> blue{0, 0, 136};
    EXPECT_GT(ShareOfColour(shot, mine, blue), 0.4);
    EXPECT_LT(ShareOfColour(shot, other, blue), 0.05);
  }

  s.Ok("click Canvas/Pointtable/PlayButton");
  s.Ok("step 0.05");
  ASSERT_TRUE(s.Active("Canvas/gameplay"));
  s.Roll(4, 1);  // a four
  {
    SCOPED_TRACE("scoreboard");
    ASSERT_EQ(s.Send("text */Scoretext"), "ok 4");
    const render::Picture shot = s.Capture("scoreboard");
    const std::string board = "Canvas/gameplay/Scoreboard/";
    s.ExpectLabel(shot, GameplaySceneOf(kQuickPlayMode), board + "Scoretext");
    s.ExpectLabel(shot, GameplaySceneOf(kQuickPlayMode), board + "teamnametext");
    s.ExpectLabel(shot, GameplaySceneOf(kQuickPlayMode), board + "Overballs");
    s.ExpectLabel(shot, GameplaySceneOf(kQuickPlayMode), "Canvas/gameplay/Batsmen/Strikernametext");
    s.ExpectLabel(shot, GameplaySceneOf(kQuickPlayMode), "Canvas/gameplay/ThisOver/Ball_0/perballtext_0");
    s.ExpectLabel(shot, GameplaySceneOf(kQuickPlayMode), "Canvas/gameplay/Dice/dicebutton/Text");
  }

  // Five wickets end the one-over innings.
  for (int die : {2, 3, 4, 6, 2}) {
    s.Roll(die, die);
  }
  ASSERT_TRUE(s.WaitFor("Canvas/summary", 5));
  {
    SCOPED_TRACE("summary");
    const render::Picture shot = s.Capture("summary");
    s.ExpectLabel(shot, GameplaySceneOf(kQuickPlayMode), "Canvas/summary/Title", 0.05);
    s.ExpectLabel(shot, GameplaySceneOf(kQuickPlayMode), "Canvas/summary/BattingCard/Row_0/batsmenname_0");
    s.ExpectLabel(shot, GameplaySceneOf(kQuickPlayMode), "Canvas/summary/BattingCard/Row_0/runs_0");
    s.ExpectLabel(shot, GameplaySceneOf(kQuickPlayMode), "Canvas/summary/BowlingCard/Row_0/bowlers_name_0");
    s.ExpectLabel(shot, GameplaySceneOf(kQuickPlayMode), "Canvas/summary/ContinueButton/Text");
  }

  // The chase: the target of 5 reached off the first ball, the final lost.
  s.Ok("click Canvas/summary/ContinueButton");
  s.Ok("step 0.05");
  ASSERT_TRUE(s.Active("Canvas/gameplay"));
  s.Roll(2, 6);  // the computer's die bats now
  ASSERT_TRUE(s.WaitFor("Canvas/summary/ContinueButton", 5));
  s.Ok("click Canvas/summary/ContinueButton");
  ASSERT_TRUE(s.WaitFor("Canvas/seasonloss", 2));
  s.Ok("step 0.5");
  {
    SCOPED_TRACE("season end");
    const render::Picture shot = s.Capture("season_end");
    s.ExpectLabel(shot, GameplaySceneOf(kQuickPlayMode), "Canvas/seasonloss/Title", 0.05);
    s.ExpectLabel(shot, GameplaySceneOf(kQuickPlayMode), "Canvas/seasonloss/Message");
    s.ExpectLabel(shot, GameplaySceneOf(kQuickPlayMode), "Canvas/seasonloss/ContinueButton/Text");
  }
}

}  // namespace
}  // namespace crease::testing
