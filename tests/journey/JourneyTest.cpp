// A new user's whole journey through the real binary, driven the way an outside script drives it:
// first start, splash, the tutorial's three balls, the menu with its first-run records, a quick
// play season from the name to the season's end, back to the menu for the next season; and a
// second start that goes straight to the menu.
#include <gtest/gtest.h>

#include <string>

#include "common/ContentFixture.h"
#include "common/DriverProcess.h"
#include "common/Lookup.h"
#include "engine/json/Record.h"
#include "game/frontend/NetworkStatus.h"

namespace crease {
namespace {

using testing::DriverProcess;
using testing::TempDir;

class Journey {
 public:
  explicit Journey(const std::string& data)
      : game_({"--headless", "--drive", "--data-dir", data, "--seed", "11"}) {}

  std::string Send(const std::string& command) { return game_.Send(command); }
  void Ok(const std::string& command) { EXPECT_EQ(Send(command), "ok") << command; }
  // A tap, then the frame in which it takes effect (a scene load happens at a frame's end).
  void Tap(const std::string& path) {
    Ok("click " + path);
    Ok("step 0.05");
  }
  bool Active(const std::string& path) {
    return testing::DriverFlag(Send("active " + path), "active " + path);
  }
  bool Usable(const std::string& path) {
    return Active(path) && testing::DriverFlag(Send("interactable " + path), "interactable " + path);
  }
  std::string Text(const std::string& path) {
    const std::string answer = Send("text " + path);
    return answer.rfind("ok ", 0) == 0 ? answer.substr(3) : answer == "ok" ? "" : "<" + answer + ">";
  }
  int Scene() {
    const std::string answer = Send("scene");
    return answer.rfind("ok ", 0) == 0 ? std::stoi(answer.substr(3)) : -1;
  }
  GameData Season(int mode) {
    const std::string answer = Send("pref-str GameData" + std::to_string(mode));
    auto record = FromJson<GameData>(answer.size() > 3 ? answer.substr(3) : "");
    EXPECT_TRUE(record.has_value()) << answer;
    return record.value_or(GameData{});
  }
  int Finish() { return game_.Finish(); }
  const std::string& Errors() const { return game_.errorOutput(); }

 private:
  DriverProcess game_;
};

// Plays the gameplay scene the way a user would until the season is over and the menu is back:
// whatever panel is up, do what it asks. Returns the season-end panel that was shown.
std::string PlaySeason(Journey& j) {
  std::string seasonEnd;
  for (int turn = 0; turn < 5000 && j.Scene() != 2; ++turn) {
    if (j.Usable("Canvas/seasonwon/ContinueButton")) {
      seasonEnd = "seasonwon";
      j.Tap("Canvas/seasonwon/ContinueButton");
    } else if (j.Usable("Canvas/seasonloss/ContinueButton")) {
      seasonEnd = "seasonloss";
      j.Tap("Canvas/seasonloss/ContinueButton");
    } else if (j.Usable("Canvas/Won/ClaimButton")) {
      j.Tap("Canvas/Won/ClaimButton");
    } else if (j.Usable("Canvas/Loss/ContinueButton")) {
      j.Tap("Canvas/Loss/ContinueButton");
    } else if (j.Usable("Canvas/summary/ContinueButton")) {
      j.Tap("Canvas/summary/ContinueButton");
    } else if (j.Usable("Canvas/TossSelection/Tosswon/BatButton")) {
      j.Tap("Canvas/TossSelection/Tosswon/BatButton");
    } else if (j.Usable("Canvas/TossSelection/HeadTail/HeadButton")) {
      j.Tap("Canvas/TossSelection/HeadTail/HeadButton");
    } else if (j.Usable("Canvas/Pointtable/PlayButton")) {
      j.Tap("Canvas/Pointtable/PlayButton");
    } else if (j.Usable("*/dicebutton")) {
      j.Tap("*/dicebutton");
    } else {
      j.Ok("step 0.25");
    }
  }
  return seasonEnd;
}

TEST(JourneyTest, FirstStartToTheNextSeasonAndASecondStartStraightToTheMenu) {
  if (!NetworkStatus::InterfacesUp()) {
    GTEST_SKIP() << "this machine has no network interface up: the menu shows its network panel";
  }
  const GameContent& content = testing::TestContent();
  TempDir data;
  {
    Journey j(data.path());
    // Splash, then the tutorial on a first start.
    EXPECT_EQ(j.Scene(), 0);
    j.Ok("step 3.05");
    ASSERT_EQ(j.Scene(), 1);
    EXPECT_EQ(j.Send("pref-int GameTutorial"), "ok 1");

    // The tutorial's three scripted balls, then the way on.
    for (int ball = 0; ball < 3; ++ball) {
      j.Ok("click */dicebutton");
      EXPECT_EQ(j.Send("interactable */dicebutton"), "ok false");
      j.Ok(ball < 2 ? "step 4.1" : "step 5.1");
    }
    EXPECT_EQ(j.Text("*/dicebutton/Text"), "CONTINUE");
    j.Ok("click */dicebutton");
    j.Ok("step 0.05");
    ASSERT_EQ(j.Scene(), 2);

    // The menu with the first-run records.
    EXPECT_TRUE(j.Active("Canvas/Menu"));
    EXPECT_EQ(j.Send("pref-int SaveData"), "ok 1");
    for (int mode = 1; mode <= 3; ++mode) {
      EXPECT_EQ(j.Season(mode), content.Mode(mode)) << mode;
      EXPECT_EQ(j.Send("pref-str Playerrecorddata" + std::to_string(mode)),
                "ok " + ToJson(content.Career(mode)));
    }
    EXPECT_EQ(j.Send("pref-str TrophiesData"), "ok " + ToJson(content.trophies));
    EXPECT_EQ(j.Text("*/Coinstext"), "0");

    // Mode, name, team, confirmation.
    j.Ok("click */quick_play");
    ASSERT_TRUE(j.Active("Canvas/playername"));
    j.Ok("type */playername/playername   Sam Stone  ");
    j.Ok("click */Playername_text");
    ASSERT_TRUE(j.Active("Canvas/TeamSelectionQuick"));
    EXPECT_EQ(j.Send("click */TeamSelectionQuick/Confirm_GameEdition"),
              "err */TeamSelectionQuick/Confirm_GameEdition is not interactable");
    j.Ok("click */quickbuttons_0");
    j.Ok("click */TeamSelectionQuick/Confirm_GameEdition");
    const GameData started = j.Season(3);
    EXPECT_EQ(started.GameEdition, started.Completed_edition + 1);
    EXPECT_EQ(started.Player_name, "Sam Stone");
    EXPECT_EQ(started.MyTeam, content.Mode(3).Pointtable_Teams[0]);

    // The toss, won, then the loading panel into quick play's gameplay scene.
    ASSERT_TRUE(j.Active("Canvas/TossSelection"));
    j.Ok("rng 0");
    j.Ok("click */HeadButton");
    j.Ok("step 4.55");
    EXPECT_EQ(j.Text("*/TossSelection/statustext"), "YOU WON THE TOSS");
    j.Ok("click */BatButton");
    EXPECT_EQ(j.Send("pref-int elect"), "ok 1");
    EXPECT_TRUE(j.Active("Canvas/Loading"));
    EXPECT_EQ(j.Text("*/MyTeamName"), started.MyTeam);
    EXPECT_EQ(j.Text("*/VsTeamName"), started.vsteams[0]);
    j.Ok("step 2.1");
    ASSERT_EQ(j.Scene(), 5);
    EXPECT_EQ(j.Text("*/Strikernametext"), "Sam Stone");

    // A whole season, its end panel, and the menu again.
    const std::string end = PlaySeason(j);
    ASSERT_EQ(j.Scene(), 2) << "the season did not come back to the menu";
    EXPECT_TRUE(end == "seasonwon" || end == "seasonloss") << end;
    const GameData finished = j.Season(3);
    EXPECT_EQ(finished.Completed_edition, finished.GameEdition);
    EXPECT_EQ(finished.MyTeam, "");
    EXPECT_TRUE(j.Active("Canvas/Menu"));

    // The next choice of the mode starts a new season: the name panel, the last name offered.
    j.Ok("click */quick_play");
    EXPECT_TRUE(j.Active("Canvas/playername"));
    EXPECT_EQ(j.Text("*/playername/playername"), "Sam Stone");
    j.Ok("click */playername/BackButton");
    EXPECT_EQ(j.Send("quit"), "ok");
    EXPECT_EQ(j.Finish(), 0) << j.Errors();
  }
  // A second start: the splash goes straight to the menu, which writes nothing afresh.
  Journey again(data.path());
  const GameData before = again.Season(3);
  again.Ok("step 3.05");
  EXPECT_EQ(again.Scene(), 2);
  EXPECT_TRUE(again.Active("Canvas/Menu"));
  EXPECT_EQ(again.Season(3), before);
  again.Send("quit");
  EXPECT_EQ(again.Finish(), 0);
}

TEST(JourneyTest, OfflineStartShowsTheNetworkPanelAndRetryKeepsItThere) {
  TempDir data;
  DriverProcess game({"--headless", "--drive", "--data-dir", data.path(), "--offline"});
  game.Send("pref-set-int GameTutorial 1");
  EXPECT_EQ(game.Send("step 3.05"), "ok");
  EXPECT_EQ(game.Send("scene"), "ok 2");
  EXPECT_EQ(game.Send("active Canvas/NoInternet"), "ok true");
  EXPECT_EQ(game.Send("active Canvas/Menu"), "ok false");
  EXPECT_EQ(game.Send("click */NoInternet/RetryConnection"), "ok");
  EXPECT_EQ(game.Send("active Canvas/NoInternet"), "ok true");
  EXPECT_EQ(game.Send("pref-int SaveData"), "ok 1") << "the first-run records do not wait for the network";
  game.Send("quit");
  EXPECT_EQ(game.Finish(), 0);
}

}  // namespace
}  // namespace crease
