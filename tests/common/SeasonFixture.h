// The real gameplay scene of a mode on a headless engine, driven the way a user (or an outside
// script) drives it: the driver's commands click buttons and read labels, scripted random values
// force the dice and the toss. The store starts as the menu leaves it when a season has been
// confirmed: first-run records, a name, a team, the opponents in table order, the toss's choice.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/Driver.h"
#include "common/ContentFixture.h"
#include "common/EngineFixture.h"
#include "common/Lookup.h"
#include "engine/Facades.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/json/Record.h"
#include "engine/store/MemoryPrefStore.h"
#include "engine/ui/Graphic.h"
#include "game/frontend/MenuController.h"
#include "game/gameplay/GameplayController.h"
#include "game/hub/CurrentPlay.h"
#include "game/hub/RewardedAdRequest.h"
#include "game/hub/Scenes.h"
#include "scenes/SceneTable.h"

namespace crease::testing {

class SeasonTest : public EngineTest {
 protected:
  static constexpr const char* kUser = "Zed";
  static constexpr int kFillerFace = 3;  // what the die shows while it tumbles

  void SetUp() override {
    previousSink_ = SetLogSink([this](std::string_view line) { logLines.emplace_back(line); });
    content = FreshAssets().content;
    RewardedAdRequest::Show = nullptr;
    driver = std::make_unique<Driver>(*engine, [this] { engine->RunFrames(1); });
    RegisterScenes(*engine);
  }

  void TearDown() override {
    RewardedAdRequest::Show = nullptr;
    driver.reset();
    EngineTest::TearDown();
    CurrentPlay::mode = 0;
    SetLogSink(previousSink_);
  }

  // A fresh run on a new engine and an empty store, for a table of cases.
  void Restart() {
    driver.reset();
    CheckScriptedValues();
    engine.reset();
    engine = std::make_unique<Engine>(std::make_unique<MemoryPrefStore>(), 12345);
    driver = std::make_unique<Driver>(*engine, [this] { engine->RunFrames(1); });
    RegisterScenes(*engine);
    psl = nullptr;
    logLines.clear();
  }

  bool Logged(std::string_view part) const {
    for (const std::string& line : logLines) {
      if (line.find(part) != std::string::npos) {
        return true;
      }
    }
    return false;
  }

  static std::string SeasonKey(int mode) { return "GameData" + std::to_string(mode); }

  // What the menu's first start writes: every record from its authored values.
  void WriteFirstRunRecords() {
    for (int mode = 1; mode <= 3; ++mode) {
      PlayerPrefs::SetString(SeasonKey(mode), ToJson(content->Mode(mode)));
      PlayerPrefs::SetString("Playerrecorddata" + std::to_string(mode), ToJson(content->Career(mode)));
    }
    PlayerPrefs::SetString("TrophiesData", ToJson(content->trophies));
    PlayerPrefs::SetInt("SaveData", 1);
  }

  // The mode's record as the menu leaves it once a season is confirmed with `team` (the team at
  // row `row` of the authored table when none is named).
  GameData NewSeason(int mode, std::size_t row = 0) const {
    GameData d = content->Mode(mode);
    d.Player_name = kUser;
    d.MyTeam = d.Pointtable_Teams.at(row);
    d.vsteams.clear();
    for (const std::string& team : d.Pointtable_Teams) {
      if (team != d.MyTeam) {
        d.vsteams.push_back(team);
      }
    }
    ++d.GameEdition;
    return d;
  }

  void StoreSeason(int mode, const GameData& d) { PlayerPrefs::SetString(SeasonKey(mode), ToJson(d)); }
  GameData StoredSeason(int mode) const {
    return FromJson<GameData>(PlayerPrefs::GetString(SeasonKey(mode))).value_or(GameData{});
  }

  // Loads the mode's gameplay scene as the menu's loading panel does, and runs its first frame.
  void StartScene(int mode, int elect = 1) {
    CurrentPlay::mode = mode;
    PlayerPrefs::SetInt("elect", elect);
    engine->LoadSceneNow(GameplaySceneOf(mode));
    engine->RunFrames(1);
    psl = GameplayController::Instance;
    ASSERT_NE(psl, nullptr);
  }

  // A first-run store with a new season of `mode`, and its scene.
  void NewSeasonScene(int mode = 1, std::size_t row = 0, int elect = 1) {
    WriteFirstRunRecords();
    StoreSeason(mode, NewSeason(mode, row));
    StartScene(mode, elect);
  }

  // ------------------------------------------------------------------ the driver's view
  std::string Do(const std::string& line) { return driver->Execute(line); }
  void Click(const std::string& path) { ASSERT_EQ(Do("click " + path), "ok") << path; }
  std::string Text(const std::string& path) {
    const std::string answer = Do("text " + path);
    if (answer == "ok") {
      return "";
    }
    return answer.starts_with("ok ") ? answer.substr(3) : "<" + answer + ">";
  }
  bool Shown(const std::string& path) { return DriverFlag(Do("active " + path), "active " + path); }
  bool Interactable(const std::string& path) {
    return DriverFlag(Do("interactable " + path), "interactable " + path);
  }
  // The one panel of the season showing, by its root's name; "" when none or several.
  std::string Panel() {
    std::string shown;
    for (const char* kind : {"Pointtable", "TossSelection", "gameplay", "summary", "Won", "Loss", "seasonwon",
                             "seasonloss", "ManagedPlayers", "pause"}) {
      if (Shown(std::string("Canvas/") + kind)) {
        if (!shown.empty()) {
          return "";
        }
        shown = kind;
      }
    }
    return shown;
  }

  // ------------------------------------------------------------------ playing
  // One ball with the dice as the user and the computer roll them: tap, then wait until the die
  // comes back (the struck ball has been removed).
  void Roll(int userDie, int computerDie) {
    ASSERT_TRUE(userDie >= 2 && userDie <= 6);
    ASSERT_TRUE(computerDie >= 1 && computerDie <= 6);
    std::vector<int> values{computerDie};
    values.insert(values.end(), 20, kFillerFace);
    values.push_back(userDie - 1);
    engine->random().Script(values);
    Click("*/dicebutton");
    ASSERT_FALSE(Interactable("*/dicebutton")) << "the die is locked from the tap";
    ASSERT_EQ(Do("step 1.1"), "ok");
    ASSERT_EQ(PlayerPrefs::GetInt("stopthat"), 0) << "the roll has not finished";
    for (int i = 0; i < 100 && !Interactable("*/dicebutton"); ++i) {
      ASSERT_EQ(Do("step 0.1"), "ok");
    }
    ASSERT_TRUE(Interactable("*/dicebutton")) << "the die did not come back";
  }
  // One ball by batting and bowling die; which die is the user's follows from who bats.
  void Bowl(int bat, int bowl) {
    if (psl->battingSide == BattingSide::Opponent) {
      Roll(bowl, bat);
    } else {
      Roll(bat, bowl);
    }
  }
  // Two runs a ball, `runs` / 2 balls.
  void Twos(int runs) {
    for (; runs > 0; runs -= 2) {
      Bowl(2, 3);
    }
  }
  void Dots(int balls) {
    for (int k = 0; k < balls; ++k) {
      Bowl(5, 3);
    }
  }
  // Ten balls, ten wickets: the batting side is all out. Runs first, when asked for.
  void AllOut(int runs = 0) {
    Twos(runs);
    static constexpr int kWicketDice[] = {2, 3, 4, 6};
    for (int k = 0; k < 10 && Panel() == "gameplay"; ++k) {
      Bowl(kWicketDice[k % 4], kWicketDice[k % 4]);
    }
  }
  // Sixes until the panel changes (a chase reached), at most `balls`.
  void Sixes(int balls) {
    for (int k = 0; k < balls && Panel() == "gameplay"; ++k) {
      Bowl(6, 2);
    }
  }

  // A league or final match from the points table, the user's team batting first (elect 1): it
  // makes 4 and then bowls the other side out for nothing, or makes nothing and sees the target
  // of 1 reached off the first ball.
  void PlayMatch(bool userWins) {
    ASSERT_EQ(Panel(), "Pointtable");
    Click("Canvas/Pointtable/PlayButton");
    ASSERT_EQ(Panel(), "gameplay");
    ASSERT_EQ(psl->battingSide, BattingSide::User) << "these matches have the user's team batting first";
    AllOut(userWins ? 4 : 0);  // first innings: 4 or 0 runs
    ASSERT_EQ(Panel(), "summary");
    Click("Canvas/summary/ContinueButton");
    ASSERT_EQ(Panel(), "gameplay");
    if (userWins) {
      AllOut();  // the chase falls short: defended
    } else {
      Sixes(1);  // the target of 1 is reached at once
    }
  }

  // The toss of the next match: the user calls head and the coin falls head; the user bats.
  void WinTossAndBat() {
    ASSERT_EQ(Panel(), "TossSelection");
    engine->random().Script({0});  // even: head
    Click("Canvas/TossSelection/HeadTail/HeadButton");
    ASSERT_EQ(Do("step 5"), "ok");  // the coin spins, falls, and the result shows 3 s later
    Click("Canvas/TossSelection/Tosswon/BatButton");
    ASSERT_EQ(Panel(), "Pointtable");
  }

  // After a result, on to the next match's toss: a win is claimed, then its summary; a loss shows
  // the chase's summary first, then "YOU LOST".
  void AfterResult(bool userWon) {
    if (userWon) {
      ASSERT_EQ(Panel(), "Won");
      Click("Canvas/Won/ClaimButton");
      ASSERT_EQ(Panel(), "summary");
      Click("Canvas/summary/ContinueButton");
    } else {
      ASSERT_EQ(Panel(), "summary");
      Click("Canvas/summary/ContinueButton");
      ASSERT_EQ(Panel(), "Loss");
      Click("Canvas/Loss/ContinueButton");
    }
  }

  const GameContent* content = nullptr;
  std::unique_ptr<Driver> driver;
  GameplayController* psl = nullptr;
  std::vector<std::string> logLines;

 private:
  LogSink previousSink_;
};

}  // namespace crease::testing
