// A new user's whole journey through the real binary, driven the way an outside script drives it:
// first start, splash, the tutorial's three balls, the menu with its first-run records, a quick
// play season from the name to the season's end, back to the menu for the next season; and a
// second start that goes straight to the menu.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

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
  explicit Journey(const std::string& data, std::vector<std::string> more = {})
      : game_(Arguments(data, std::move(more))) {}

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
  static std::vector<std::string> Arguments(const std::string& data, std::vector<std::string> more) {
    std::vector<std::string> args{"--headless", "--drive", "--data-dir", data, "--seed", "11"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
  }
  DriverProcess game_;
};

// What a season's play met on the way, for the tests that look at more than its end.
struct SeasonLog {
  int results = 0;                  // result panels claimed (league matches), then the final's end
  std::vector<int> interstitials;   // for each interstitial, the results claimed before it
  std::vector<std::string> adTips;  // what the message box said after a tap on "x2 WATCH AD"
  bool pausedToTheTable = false;    // the pause screen's POINTS TABLE was used once
  int adsOnTheTableFromPause = 0;   // interstitials up right after that table opened
};

// Plays the gameplay scene the way a user would until the season is over and the menu is back:
// whatever panel is up, do what it asks; an interstitial is closed once it offers its close
// button. With a log: the double-reward button is tried on every win, and in the first match whose
// die is rolled after `pauseAfterResults` results the pause screen's table is looked at once.
std::string PlaySeason(Journey& j, SeasonLog* log = nullptr, int pauseAfterResults = -1) {
  std::string seasonEnd;
  bool adUp = false;
  for (int turn = 0; turn < 8000 && j.Scene() != 2; ++turn) {
    if (j.Active("*/InterstitialAd")) {
      if (!adUp && log != nullptr) {
        log->interstitials.push_back(log->results);
      }
      adUp = true;
      if (j.Active("*/InterstitialAd/AdClose")) {
        j.Tap("*/InterstitialAd/AdClose");
        adUp = false;
      } else {
        j.Ok("step 0.25");
      }
      continue;
    }
    if (j.Usable("Canvas/seasonwon/ContinueButton")) {
      seasonEnd = "seasonwon";
      j.Tap("Canvas/seasonwon/ContinueButton");
    } else if (j.Usable("Canvas/seasonloss/ContinueButton")) {
      seasonEnd = "seasonloss";
      j.Tap("Canvas/seasonloss/ContinueButton");
    } else if (j.Usable("Canvas/Won/ClaimButton")) {
      if (log != nullptr && j.Usable("Canvas/Won/rewardCoinBtn")) {
        j.Tap("Canvas/Won/rewardCoinBtn");
        log->adTips.push_back(j.Active("*/tipsNode") ? j.Text("*/tipsNode/txtMessage") : "");
        if (j.Active("*/tipsNode")) {
          j.Ok("step 2.05");  // the message box lies over the panel's buttons until it goes
        }
        if (j.Active("*/RewardedAd")) {
          j.Ok("wait */RewardedAd/AdClose 15");
          j.Tap("*/RewardedAd/AdClose");
        }
      }
      j.Tap("Canvas/Won/ClaimButton");
      log != nullptr ? ++log->results : 0;
    } else if (j.Usable("Canvas/Loss/ContinueButton")) {
      j.Tap("Canvas/Loss/ContinueButton");
      log != nullptr ? ++log->results : 0;
    } else if (j.Usable("Canvas/summary/ContinueButton")) {
      j.Tap("Canvas/summary/ContinueButton");
    } else if (j.Usable("Canvas/TossSelection/Tosswon/BatButton")) {
      j.Tap("Canvas/TossSelection/Tosswon/BatButton");
    } else if (j.Usable("Canvas/TossSelection/HeadTail/HeadButton")) {
      j.Tap("Canvas/TossSelection/HeadTail/HeadButton");
    } else if (j.Usable("Canvas/Pointtable/PlayButton")) {
      j.Tap("Canvas/Pointtable/PlayButton");
    } else if (j.Usable("*/dicebutton")) {
      if (log != nullptr && !log->pausedToTheTable && pauseAfterResults >= 0 &&
          log->results >= pauseAfterResults) {
        log->pausedToTheTable = true;
        j.Tap("*/PauseButton");
        j.Tap("Canvas/pause/TableButton");
        log->adsOnTheTableFromPause += j.Active("*/InterstitialAd") ? 1 : 0;
        j.Ok("step 1");
        log->adsOnTheTableFromPause += j.Active("*/InterstitialAd") ? 1 : 0;
        j.Tap("Canvas/Pointtable/PlayButton");
        continue;
      }
      j.Tap("*/dicebutton");
    } else {
      j.Ok("step 0.25");
    }
  }
  return seasonEnd;
}

// From the menu: quick play, a name, the first team, the confirmation and a won toss, into the
// gameplay scene.
void StartQuickPlaySeason(Journey& j) {
  j.Ok("click */quick_play");
  j.Ok("type */playername/playername Sam Stone");
  j.Ok("click */Playername_text");
  j.Ok("click */quickbuttons_0");
  j.Ok("click */TeamSelectionQuick/Confirm_GameEdition");
  j.Ok("rng 0");
  j.Ok("click */HeadButton");
  j.Ok("step 4.55");
  j.Ok("click */BatButton");
  j.Ok("step 2.1");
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
      j.Ok("step 7");  // the ball is acted out to its end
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

TEST(JourneyTest, PlayingOfflineReachesTheSeasonsEndAndTheAdButtonSaysThereIsNoAd) {
  TempDir data;
  Journey j(data.path(), {"--offline"});
  j.Ok("pref-set-int GameTutorial 1");
  j.Ok("step 3.05");
  ASSERT_TRUE(j.Active("Canvas/NoInternet"));
  j.Tap("*/NoInternet/PlayOffline");
  ASSERT_TRUE(j.Active("Canvas/Menu"));
  StartQuickPlaySeason(j);
  ASSERT_EQ(j.Scene(), 5);
  SeasonLog log;
  const std::string end = PlaySeason(j, &log);
  ASSERT_EQ(j.Scene(), 2) << "the season did not come back to the menu";
  EXPECT_TRUE(end == "seasonwon" || end == "seasonloss") << end;
  EXPECT_TRUE(log.interstitials.empty()) << "no ad can load offline";
  for (const std::string& tip : log.adTips) {
    EXPECT_EQ(tip, "No more Ads, try later please.");
  }
  EXPECT_TRUE(j.Active("Canvas/Menu")) << "the choice to play offline holds for the run";
  EXPECT_FALSE(j.Active("Canvas/NoInternet"));
  EXPECT_EQ(j.Send("quit"), "ok");
  EXPECT_EQ(j.Finish(), 0) << j.Errors();
}

TEST(JourneyTest, InterstitialsWaitForTheThirdMatchAndNeverFollowThePauseScreen) {
  if (!NetworkStatus::InterfacesUp()) {
    GTEST_SKIP() << "this machine has no network interface up: no ad can load";
  }
  struct Case {
    const char* name;
    std::string settings;  // the settings file; empty: none, the defaults
    int pauseAfterResults;
  };
  const Case cases[] = {
      {"the default cap", "", -1},
      // An ad after every match, so the table opened from the pause screen would get one.
      {"one a match", R"({"ads": {"interstitialEveryMatches": 1, "interstitialEverySeconds": 60}})", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir data;
    std::vector<std::string> more;
    if (!c.settings.empty()) {
      const std::string file = data.path() + "/settings.json";
      std::ofstream(file) << c.settings;
      more = {"--config", file};
    }
    Journey j(data.path(), more);
    j.Ok("pref-set-int GameTutorial 1");
    j.Ok("step 3.05");
    ASSERT_TRUE(j.Active("Canvas/Menu"));
    StartQuickPlaySeason(j);
    ASSERT_EQ(j.Scene(), 5);
    SeasonLog log;
    PlaySeason(j, &log, c.pauseAfterResults);
    ASSERT_EQ(j.Scene(), 2);
    ASSERT_GE(log.results, 3);
    if (c.pauseAfterResults < 0) {
      // Quick play's three league matches, then the final or the table that says there is none.
      ASSERT_EQ(log.interstitials.size(), 1u);
      EXPECT_EQ(log.interstitials[0], 3) << "the first interstitial comes after the third match";
    } else {
      EXPECT_TRUE(log.pausedToTheTable);
      EXPECT_EQ(log.adsOnTheTableFromPause, 0) << "no interstitial on the way back into a match";
      ASSERT_FALSE(log.interstitials.empty());
      EXPECT_GE(log.interstitials[0], 1) << "none before the first match";
    }
    EXPECT_EQ(j.Send("quit"), "ok");
    EXPECT_EQ(j.Finish(), 0) << j.Errors();
  }
}

// One ball with forced dice, watched until the die comes back.
void PlayBall(Journey& j, int userDie, int computerDie) {
  std::string values = "rng " + std::to_string(computerDie);
  for (int k = 0; k < 20; ++k) {
    values += " 3";
  }
  values += " " + std::to_string(userDie - 1);
  j.Ok(values);
  j.Ok("click */dicebutton");
  j.Ok("step 4.5");
  for (int k = 0; k < 100 && j.Send("interactable */dicebutton") != "ok true" && j.Active("*/dicebutton");
       ++k) {
    j.Ok("step 0.1");
  }
}

TEST(JourneyTest, ATwentyOverQuickPlayMatchRunsToItsEndWithItsBowlersFigures) {
  TempDir data;
  Journey j(data.path(), {"--offline"});
  j.Ok("pref-set-int GameTutorial 1");
  j.Ok("step 3.05");
  j.Tap("*/NoInternet/PlayOffline");
  // The length is chosen before the toss, on the team panel; two overs unless chosen.
  j.Ok("click */quick_play");
  j.Ok("type */playername/playername Sam Stone");
  j.Ok("click */Playername_text");
  const std::string marked = j.Send("color */Overs_2");
  EXPECT_NE(j.Send("color */Overs_20"), marked) << "the default, 2, is the marked one";
  j.Ok("click */Overs_20");
  EXPECT_EQ(j.Send("color */Overs_20"), marked);
  j.Ok("click */quickbuttons_0");
  j.Ok("click */TeamSelectionQuick/Confirm_GameEdition");
  EXPECT_EQ(j.Season(3).GameOvers, 20) << "kept with the season's record";
  j.Ok("rng 0");
  j.Ok("click */HeadButton");
  j.Ok("step 4.55");
  j.Ok("click */BatButton");
  j.Ok("step 2.1");
  ASSERT_EQ(j.Scene(), 5);
  EXPECT_EQ(j.Text("*/totalovertext"), "20");
  j.Tap("Canvas/Pointtable/PlayButton");

  // The user bats 20 overs. Five bowlers take the overs in turn, the part-timer last; each over of
  // bowler b scores kRuns[b] a ball, except the fourth bowler's, whose first ball takes a wicket.
  constexpr int kBowlers = 5;
  constexpr int kRuns[kBowlers] = {2, 3, 4, 2, 6};
  for (int over = 0; over < 20; ++over) {
    const int bowler = over % kBowlers;
    for (int ball = 0; ball < 6; ++ball) {
      if (bowler == 3 && ball == 0) {
        PlayBall(j, 3, 3);
      } else {
        PlayBall(j, kRuns[bowler], 1);
      }
    }
  }
  ASSERT_TRUE(j.Active("Canvas/summary")) << "the innings ends after its 20 overs";
  // Each bowler's card row against what his four overs gave; together they are the innings.
  const int expectedRuns[kBowlers] = {48, 72, 96, 40, 144};
  std::vector<std::string> names;
  int runs = 0;
  int wickets = 0;
  for (int b = 0; b < kBowlers; ++b) {
    SCOPED_TRACE(b);
    const std::string row = "Canvas/summary/BowlingCard/Row_" + std::to_string(b);
    EXPECT_TRUE(j.Active(row));
    EXPECT_EQ(j.Text(row + "/bowlers_overs_" + std::to_string(b)), "4") << "nobody bowls more than four";
    EXPECT_EQ(j.Text(row + "/bowlers_runs_" + std::to_string(b)), std::to_string(expectedRuns[b]));
    EXPECT_EQ(j.Text(row + "/bowlers_wickets_" + std::to_string(b)), b == 3 ? "4" : "0");
    names.push_back(j.Text(row + "/bowlers_name_" + std::to_string(b)));
    EXPECT_NE(names.back(), "");
    runs += std::stoi(j.Text(row + "/bowlers_runs_" + std::to_string(b)));
    wickets += std::stoi(j.Text(row + "/bowlers_wickets_" + std::to_string(b)));
  }
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size())
      << "five different bowlers";
  EXPECT_EQ(runs, 400) << "no extras: the bowlers' runs are the innings' runs";
  EXPECT_EQ(wickets, 4);
  EXPECT_EQ(j.Text("Canvas/summary/InningsTotal"), j.Season(3).MyTeam + " 400/4");
  EXPECT_EQ(j.Text("Canvas/summary/InningsOvers"), "Overs: 20");
  j.Tap("Canvas/summary/ContinueButton");

  // The chase: the computer's die bats. The user's part-timer takes a wicket with the first ball
  // of each of his overs; every other ball is a batting 5, a dot; the target is defended at the
  // last over's end.
  for (int ball = 0; ball < 120 && j.Active("*/dicebutton"); ++ball) {
    const bool partTimersFirstBall = (ball / 6) % kBowlers == 4 && ball % 6 == 0;
    if (partTimersFirstBall) {
      PlayBall(j, 3, 3);
    } else {
      PlayBall(j, 2, 5);
    }
  }
  ASSERT_TRUE(j.Active("Canvas/Won"));
  EXPECT_EQ(j.Text("Canvas/Won/Margin"), "You won by 400 runs");
  j.Tap("Canvas/Won/ClaimButton");
  ASSERT_TRUE(j.Active("Canvas/summary"));
  for (int b = 0; b < kBowlers; ++b) {
    SCOPED_TRACE(b);
    EXPECT_EQ(j.Text("*/bowlers_overs_" + std::to_string(b)), "4");
    EXPECT_EQ(j.Text("*/bowlers_runs_" + std::to_string(b)), "0");
    EXPECT_EQ(j.Text("*/bowlers_wickets_" + std::to_string(b)), b == 4 ? "4" : "0");
  }
  // The part-timer's spell is the user's team's best bowling of the season.
  const std::string career = j.Send("pref-str Playerrecorddata3");
  EXPECT_NE(career.find("\"WicketsinSeason\":4"), std::string::npos) << career;
  EXPECT_NE(career.find("\"BestFigure\":\"4/0\""), std::string::npos) << career;
  EXPECT_EQ(j.Send("quit"), "ok");
  EXPECT_EQ(j.Finish(), 0) << j.Errors();
}

// The shorter matches keep to the squad's four bowlers: in a 10-over match the card has four rows.
TEST(JourneyTest, ATenOverMatchIsSharedByTheSquadsFourBowlers) {
  TempDir data;
  Journey j(data.path(), {"--offline"});
  j.Ok("pref-set-int GameTutorial 1");
  j.Ok("step 3.05");
  j.Tap("*/NoInternet/PlayOffline");
  j.Ok("click */quick_play");
  j.Ok("type */playername/playername Sam Stone");
  j.Ok("click */Playername_text");
  j.Ok("click */Overs_10");
  j.Ok("click */quickbuttons_0");
  j.Ok("click */TeamSelectionQuick/Confirm_GameEdition");
  j.Ok("rng 0");
  j.Ok("click */HeadButton");
  j.Ok("step 4.55");
  j.Ok("click */BatButton");
  j.Ok("step 2.1");
  ASSERT_EQ(j.Scene(), 5);
  j.Tap("Canvas/Pointtable/PlayButton");
  for (int ball = 0; ball < 60; ++ball) {
    PlayBall(j, 2, 1);
  }
  ASSERT_TRUE(j.Active("Canvas/summary"));
  const char* const kOvers[] = {"3", "3", "2", "2"};
  for (int b = 0; b < 4; ++b) {
    SCOPED_TRACE(b);
    EXPECT_EQ(j.Text("*/bowlers_overs_" + std::to_string(b)), kOvers[b]);
    EXPECT_EQ(j.Text("*/bowlers_runs_" + std::to_string(b)), std::to_string(std::stoi(kOvers[b]) * 12));
  }
  EXPECT_FALSE(j.Active("Canvas/summary/BowlingCard/Row_4")) << "no part-timer's row";
  EXPECT_EQ(j.Send("quit"), "ok");
  EXPECT_EQ(j.Finish(), 0) << j.Errors();
}

// The last ball of an innings is seen to its end: the innings break and the result open only once
// the struck ball has flown and gone, although the match logic decides them with the dice. The
// next match then opens on a clean board.
TEST(JourneyTest, TheInningsBreakAndTheResultWaitForTheLastBallToBeActedOut) {
  TempDir data;
  Journey j(data.path(), {"--offline"});
  j.Ok("pref-set-int GameTutorial 1");
  j.Ok("step 3.05");
  j.Tap("*/NoInternet/PlayOffline");
  StartQuickPlaySeason(j);
  ASSERT_EQ(j.Scene(), 5);
  const std::string restingFace = j.Send("sprite */Diceimagesprite");
  j.Tap("Canvas/Pointtable/PlayButton");
  // Until `panel` opens after the tap on the die: the struck ball was in the air meanwhile, and it
  // is gone when the panel opens.
  auto lastBall = [&j](int userDie, int computerDie, const std::string& panel) {
    SCOPED_TRACE(panel);
    std::string values = "rng " + std::to_string(computerDie);
    for (int k = 0; k < 20; ++k) {
      values += " 3";
    }
    j.Ok(values + " " + std::to_string(userDie - 1));
    j.Ok("click */dicebutton");
    bool struckBallSeen = false;
    double waited = 0;
    for (; waited < 15 && !j.Active(panel); waited += 0.05) {
      struckBallSeen = struckBallSeen || j.Send("active */Balls") == "ok true";
      j.Ok("step 0.05");
    }
    ASSERT_TRUE(j.Active(panel));
    EXPECT_TRUE(struckBallSeen) << "the shot was played before the panel opened";
    EXPECT_NE(j.Send("active */Balls"), "ok true") << "the struck ball is still in the air";
    EXPECT_GE(waited, 3.0) << "the panel cut the ball short";
  };
  for (int ball = 0; ball < 11; ++ball) {
    PlayBall(j, 2, 1);
  }
  lastBall(2, 1, "Canvas/summary");
  j.Tap("Canvas/summary/ContinueButton");
  // The chase: the computer's die bats a single a ball and falls short off the last one.
  for (int ball = 0; ball < 11; ++ball) {
    PlayBall(j, 2, 1);
  }
  lastBall(2, 1, "Canvas/Won");
  EXPECT_EQ(j.Text("Canvas/Won/Margin"), "You won by 12 runs");

  // On to the next match: its board shows nothing of the last ball of this one.
  for (int turn = 0; turn < 200 && !j.Usable("*/dicebutton"); ++turn) {
    if (j.Usable("Canvas/Won/ClaimButton")) {
      j.Tap("Canvas/Won/ClaimButton");
    } else if (j.Usable("Canvas/summary/ContinueButton")) {
      j.Tap("Canvas/summary/ContinueButton");
    } else if (j.Usable("Canvas/TossSelection/HeadTail/HeadButton")) {
      j.Ok("rng 0");
      j.Tap("Canvas/TossSelection/HeadTail/HeadButton");
    } else if (j.Usable("Canvas/TossSelection/Tosswon/BatButton")) {
      j.Tap("Canvas/TossSelection/Tosswon/BatButton");
    } else if (j.Usable("Canvas/Pointtable/PlayButton")) {
      j.Tap("Canvas/Pointtable/PlayButton");
    } else {
      j.Ok("step 0.25");
    }
  }
  ASSERT_TRUE(j.Usable("*/dicebutton")) << "the next match's first ball";
  EXPECT_EQ(j.Text("*/PerBallStatus"), "");
  EXPECT_EQ(j.Text("*/Scoretext"), "0");
  EXPECT_EQ(j.Text("*/Playernum"), "0");
  EXPECT_EQ(j.Send("sprite */Diceimagesprite"), restingFace);
  EXPECT_EQ(j.Send("sprite */AIDiceImg"), restingFace);
  EXPECT_EQ(j.Send("quit"), "ok");
  EXPECT_EQ(j.Finish(), 0) << j.Errors();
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
