// The screens a player sees on the way through a season, as the real binary draws them in a window:
// the menu, the toss, the points table, the scoreboard over the stage, the innings summary and the
// season-end panel. Each picture must be more than a blank fill, and the boxes of its key labels
// must show those labels in their own colours. The pictures are kept under <build>/screenshots/.
#include <gtest/gtest.h>

#include <string>

#include "ScreenshotSession.h"
#include "content/records/GameData.h"
#include "engine/json/Record.h"
#include "game/hub/Scenes.h"

namespace crease::testing {
namespace {

// A picture of a panel on its backdrop has far more colours than a flat fill and a few labels.
constexpr std::size_t kLeastColours = 24;

class Screens {
 public:
  Screens() = default;
  bool skipped() const { return game_.skipped(); }
  const std::string& skipReason() const { return game_.skipReason(); }

  std::string Send(const std::string& command) { return game_.Send(command); }
  void Ok(const std::string& command) { EXPECT_EQ(Send(command), "ok") << command; }
  bool Active(const std::string& path) { return Send("active " + path) == "ok true"; }
  int Scene() {
    const std::string answer = Send("scene");
    return answer.starts_with("ok ") ? std::stoi(answer.substr(3)) : -1;
  }

  // Past the splash to the menu, with no interstitials to cover the screens.
  void ToTheMenu() {
    Ok("pref-set-int GameTutorial 1");
    Ok("step 3.2");
    ASSERT_EQ(Scene(), kMenuScene);
    Ok("ads-fill off");
  }
  // A quick-play season started from the menu, up to its toss.
  void StartQuickPlay() {
    Ok("click */quick_play");
    Ok("type */playername/playername Sam Stone");
    Ok("click */Playername_text");
    Ok("click */quickbuttons_0");
    Ok("click */TeamSelectionQuick/Confirm_GameEdition");
    ASSERT_TRUE(Active("Canvas/TossSelection"));
  }
  // The coin called and won (an even draw is a head).
  void WinTheToss() {
    Ok("rng 0");
    Ok("click */HeadButton");
    Ok("step 4.6");
    ASSERT_TRUE(Active("Canvas/TossSelection/Tosswon/BatButton"));
  }

  // One ball with both dice forced, once the die can be tapped, then the frames until the die
  // comes back or the board goes.
  void Roll(int userDie, int computerDie) {
    for (int k = 0; k < 40 && Send("interactable */dicebutton") != "ok true"; ++k) {
      Ok("step 0.25");
    }
    std::string values = "rng " + std::to_string(computerDie);
    for (int k = 0; k < 20; ++k) {
      values += " 3";  // the faces shown while the die tumbles
    }
    Ok(values + " " + std::to_string(userDie - 1));
    Ok("click */dicebutton");
    Ok("step 1.1");
    for (int k = 0; k < 100 && Active("Canvas/gameplay") && Send("interactable */dicebutton") != "ok true";
         ++k) {
      Ok("step 0.1");
    }
  }
  // Frames until PATH shows, at most `seconds` of game time.
  bool WaitFor(const std::string& path, double seconds) {
    for (double t = 0; t < seconds && !Active(path); t += 0.25) {
      Ok("step 0.25");
    }
    return Active(path);
  }

  render::Picture Capture(const std::string& name) {
    render::Picture shot = game_.Capture(name);
    EXPECT_EQ(shot.width, kScreenWidth);
    EXPECT_EQ(shot.height, kScreenHeight);
    EXPECT_GE(DistinctColours(shot), kLeastColours) << name << " is blank or nearly so";
    return shot;
  }

  // The label at `path` (in the real scene of `scene`) is drawn in its box in its own colour: some
  // of the box is that colour, and not all of it, so it is text rather than a fill. A short label
  // in a roomy box covers little of it, hence the low default.
  void ExpectLabel(const render::Picture& shot, int scene, const std::string& path, double least = 0.01) {
    SCOPED_TRACE(path);
    ASSERT_TRUE(Active(path)) << "the label is not shown";
    const PixelBox box = PixelBoxOf(shot, CanvasRectOf(scene, path));
    ASSERT_GT(box.x1 - box.x0, 4);
    ASSERT_GT(box.y1 - box.y0, 4);
    const double share = ShareOfColour(shot, box, game_.ColourOf(path));
    EXPECT_GT(share, least);
    EXPECT_LT(share, 0.8);
  }

  GameData Season(int mode) {
    const std::string answer = Send("pref-str GameData" + std::to_string(mode));
    auto record = FromJson<GameData>(answer.size() > 3 ? answer.substr(3) : "");
    EXPECT_TRUE(record.has_value()) << answer;
    return record.value_or(GameData{});
  }

 private:
  ScreenshotSession game_;
};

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
    const PixelBox coin = PixelBoxOf(shot, CanvasRectOf(kMenuScene, "Canvas/TossSelection/HeadPng"));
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
  GameData season = s.Season(3);
  season.FinalMatch_Status = "Final";
  season.GameOvers = 1;
  season.matchplayed = static_cast<int>(season.vsteams.size());
  const int teams = static_cast<int>(season.Pointtable_Teams.size());
  season.Pointtable_Matches.assign(static_cast<std::size_t>(teams), season.matchplayed);
  season.Pointtable_Won.assign(static_cast<std::size_t>(teams), 1);
  season.Pointtable_Loss.assign(static_cast<std::size_t>(teams), season.matchplayed - 1);
  season.Pointtable_Points.assign(static_cast<std::size_t>(teams), 2);
  season.Pointtable_Won[0] = season.matchplayed;
  season.Pointtable_Loss[0] = 0;
  season.Pointtable_Points[0] = 2 * season.matchplayed;
  s.Ok("pref-set-str GameData3 " + ToJson(season));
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
        PixelBoxOf(shot, CanvasRectOf(GameplaySceneOf(kQuickPlayMode), "Canvas/Pointtable/highlightedrow_0"));
    const PixelBox other =
        PixelBoxOf(shot, CanvasRectOf(GameplaySceneOf(kQuickPlayMode), "Canvas/Pointtable/highlightedrow_1"));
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
