// Career records through the gameplay scene: balls are played with scripted dice (or the cards'
// labels set, where a figure cannot come from one innings), the panel switcher shows the summary
// or the points table, and the record is read back from memory and from the store.
#include "game/records/PlayerProfileData.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "common/ContentFixture.h"
#include "common/GameplayFixture.h"
#include "engine/Facades.h"
#include "engine/json/Record.h"
#include "game/GameAssets.h"
#include "game/frontend/GamePlayUI.h"
#include "game/frontend/MenuController.h"
#include "game/hub/CurrentPlay.h"
#include "game/hub/EventSystem.h"

namespace crease {
namespace {

using Ball = std::pair<int, int>;  // batting die, bowling die

class CareerTest : public testing::GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    assets = &testing::FreshAssets();
    CurrentPlay::mode = 1;
    // What the menu's first start leaves in the store.
    for (int mode = 1; mode <= 3; ++mode) {
      PlayerPrefs::SetString(PlayerRecords::Key(mode), ToJson(assets->content->Career(mode)));
    }
    PlayerPrefs::SetString(TrophyRecords::kKey, ToJson(assets->content->trophies));
    myTeam = assets->content->ModeTeams(1)[0];
    CurrentPlay::userName = kSide[0];
    psl->myTeam = myTeam;
    CurrentPlay::battingTeam = myTeam;

    ui = canvas->AddComponent<GamePlayUI>();
    ui->menuSelection.push_back({scene.summary, Panels::summary});
    table = ui::Node(*engine, canvas, "Pointtable", ui::Layout::Fill());
    table->SetActive(false);
    ui->menuSelection.push_back({table, Panels::Pointtable});

    // As a scene builder adds it: enabled at once, its references set afterwards.
    profile = engine->CreateObject("PlayerProfileData")->AddComponent<PlayerProfileData>();
    profile->playerRecords = &assets->playerRecords;
    profile->currentModeData = &modeData;
    profile->trophyRecords = &assets->trophyRecords;
    engine->RunFrames(1);
  }

  void TearDown() override {
    GameplayTest::TearDown();
    CurrentPlay::mode = 0;
    CurrentPlay::userName.clear();
    CurrentPlay::battingTeam.clear();
  }

  // Plays the balls, then dots to the innings break, whose summary saves the record.
  void PlayFirstInnings(const std::vector<Ball>& balls) {
    for (auto [bat, bowl] : balls) {
      Bowl(bat, bowl);
      if (psl->innings.ballsThisOver == kBallsPerOver) {
        FinishOver();
      }
    }
    // Two overs are twelve balls; dots fill up to the break, which must come within them.
    for (int ball = 0; ball < 12 && !psl->innings.breakTaken; ++ball) {
      Bowl(kDotDie, 1);
      if (psl->innings.ballsThisOver == kBallsPerOver) {
        FinishOver();
      }
    }
    ASSERT_TRUE(psl->innings.breakTaken) << "the innings never reached its break";
  }

  // What the season does before the next match: fresh cards and scoreboard, the user's side in.
  void NextMatch() {
    psl->ResetCards();
    psl->ResetBoard();
    psl->ClearTarget();
    psl->innings.breakTaken = false;
    psl->ReadTossChoice();
    SetBattingSide();
  }

  void ShowSummary() { EventSystem::PanelRequests.Raise(Panels::summary); }
  // A bowler's figures where one innings cannot give them: set on the innings the summary is made of.
  void SetSpell(std::size_t row, const std::string& name, int wickets, int runs) {
    psl->innings.bowlers[row] = name;
    psl->innings.bowling.Set(static_cast<int>(row), {0, runs, wickets});
  }

  const PlayerStats& Record() const { return *assets->playerRecords.currentModeStats; }
  PlayerStats Stored() const {
    return FromJson<PlayerStats>(PlayerPrefs::GetString(PlayerRecords::Key(1))).value_or(PlayerStats{});
  }

  static constexpr int kDotDie = 5;
  GameAssets* assets = nullptr;
  std::string myTeam;
  GamePlayUI* ui = nullptr;
  GameObject* table = nullptr;
  PlayerProfileData* profile = nullptr;
};

TEST_F(CareerTest, RunsFoursAndSixesAddUpOverTwoMatches) {
  // 4 fours and 2 sixes off the first over (28), the partner takes a three, the user a two: 30.
  PlayFirstInnings({{4, 1}, {4, 1}, {4, 1}, {4, 1}, {6, 1}, {6, 1}, {3, 1}, {2, 1}});
  ASSERT_EQ(psl->innings.batting[0].runs, 30);
  EXPECT_EQ(Record().HighestRuns, 30);
  EXPECT_EQ(Record().Player_SeasonRunstemp, 30);
  EXPECT_EQ(Record().Runsinseason, 30);
  EXPECT_EQ(Record().MostFours, 4);
  EXPECT_EQ(Stored(), Record()) << "each update is saved at once";

  NextMatch();
  // 28 again, then 3 by the partner and 6, 6, 2, 3 by the user: 45.
  PlayFirstInnings({{4, 1}, {4, 1}, {4, 1}, {4, 1}, {6, 1}, {6, 1}, {3, 1}, {6, 1}, {6, 1}, {2, 1}, {3, 1}});
  ASSERT_EQ(psl->innings.batting[0].runs, 45);
  EXPECT_EQ(Record().HighestRuns, 45);
  EXPECT_EQ(Record().Player_SeasonRunstemp, 75);
  EXPECT_EQ(Record().Runsinseason, 75);
  EXPECT_EQ(Record().MostFours, 8) << "a sum, not a maximum";
  EXPECT_EQ(Record().MostSixes, 6);
  EXPECT_EQ(Stored(), Record());
  // The reload after the save gives the current mode's record and its slot as equal copies.
  EXPECT_EQ(assets->playerRecords.pslStats, assets->playerRecords.currentModeStats);
}

TEST_F(CareerTest, BestFigureNeedsStrictlyMoreWickets) {
  // A spell on the real card: bowler 1 (named like the user) goes for 10 and takes two wickets.
  psl->innings.bowlers[0] = kSide[0];
  PlayFirstInnings({{4, 1}, {6, 1}, {3, 3}, {2, 2}});
  ASSERT_EQ(psl->view.bowlingCard.bowlerWickets[0]->text, "2");
  EXPECT_EQ(Record().BestFigure, "2/10");
  EXPECT_EQ(Record().WicketsinSeason, 2);

  SetSpell(0, kSide[0], 2, 5);
  ShowSummary();
  EXPECT_EQ(Record().BestFigure, "2/10") << "as many wickets for fewer runs does not replace it";
  SetSpell(0, kSide[0], 3, 30);
  ShowSummary();
  EXPECT_EQ(Record().BestFigure, "3/30");
  EXPECT_EQ(Record().Mostwicketstemp, 3);
  EXPECT_EQ(Record().Player_SeasonWicketstemp, 7);
  EXPECT_EQ(Record().WicketsinSeason, 7);
  EXPECT_EQ(Stored(), Record());
}

TEST_F(CareerTest, TheUsersTeamInTheFieldCountsItsBowlersWickets) {
  // The opponent bats: the bowling card holds the user's bowlers, whatever their names.
  CurrentPlay::battingTeam = assets->content->ModeTeams(1)[1];
  SetSpell(0, "Ada Finch", 2, 10);
  SetSpell(1, "Bo Reed", 1, 4);
  SetSpell(2, "Cy Hale", 0, 12);
  SetSpell(3, "Di Moss", 0, 7);
  ShowSummary();
  EXPECT_EQ(Record().Player_SeasonWicketstemp, 3);
  EXPECT_EQ(Record().WicketsinSeason, 3);
  EXPECT_EQ(Record().BestFigure, "2/10");
  EXPECT_EQ(Stored(), Record());

  // The user's team bats: the card is the opponent's, and its wickets are not the user's.
  CurrentPlay::battingTeam = myTeam;
  SetSpell(0, "Opp Bowler", 4, 3);
  ShowSummary();
  EXPECT_EQ(Record().WicketsinSeason, 3);
  EXPECT_EQ(Record().BestFigure, "2/10");
}

// The record is made from the innings' own figures: whatever a card's label shows is never read back.
TEST_F(CareerTest, AWicketsLabelThatIsNotANumberCountsNone) {
  for (const char* text : {"", "two", "3a", " 3", "99999999999"}) {
    SetSpell(0, kSide[0], 0, 12);
    psl->view.bowlingCard.bowlerWickets[0]->text = text;
    ShowSummary();
    EXPECT_EQ(Record().Player_SeasonWicketstemp, 0) << '"' << text << '"';
    EXPECT_EQ(Record().BestFigure, assets->content->Career(1).BestFigure) << '"' << text << '"';
  }
  SetSpell(0, kSide[0], 1, 12);
  ShowSummary();
  EXPECT_EQ(Record().BestFigure, "1/12");
}

TEST_F(CareerTest, SumsHoldAtTheIntegerLimit) {
  constexpr int kMax = std::numeric_limits<int>::max();
  assets->playerRecords.currentModeStats->MostFours = kMax - 1;
  assets->playerRecords.currentModeStats->Player_SeasonRunstemp = kMax - 1;
  psl->innings.batting[0].fours = 4;
  psl->innings.batting[0].runs = 16;
  ShowSummary();
  EXPECT_EQ(Record().MostFours, kMax);
  EXPECT_EQ(Record().Player_SeasonRunstemp, kMax);
  EXPECT_EQ(Record().Runsinseason, kMax);
}

TEST_F(CareerTest, TeamTotalsCountOnlyTheUsersInnings) {
  struct Case {
    int lowestBefore, highestBefore;
    const char* batting;  // "mine" or the opponent
    int score;
    int lowestAfter, highestAfter;
  };
  const Case cases[] = {
      {0, 0, "mine", 60, 60, 60},    // the first total replaces the authored 0
      {60, 60, "mine", 80, 60, 80},  // above 24 the low total never moves again
      {60, 80, "mine", 20, 60, 80},  //
      {24, 0, "mine", 30, 30, 30},   // 24 is still replaced by a higher total
      {25, 0, "mine", 30, 25, 30},   // 25 is not
      {10, 40, "mine", 5, 10, 40},   // a lower total does not replace a low one
      {0, 0, "theirs", 100, 0, 0},   // the opponent's innings changes neither
  };
  for (const Case& c : cases) {
    assets->playerRecords.currentModeStats->TeamLowestScore = c.lowestBefore;
    assets->playerRecords.currentModeStats->TeamHighscore = c.highestBefore;
    CurrentPlay::battingTeam = std::string(c.batting) == "mine" ? myTeam : assets->content->ModeTeams(1)[1];
    psl->innings.score = c.score;
    ShowSummary();
    EXPECT_EQ(Record().TeamLowestScore, c.lowestAfter) << c.lowestBefore << " then " << c.score;
    EXPECT_EQ(Record().TeamHighscore, c.highestAfter) << c.highestBefore << " then " << c.score;
  }
}

TEST_F(CareerTest, ASummaryWithoutTheUsersNameChangesAndSavesNothing) {
  // Stored with a space the serializer would not write: a save would show as a rewrite.
  std::string text = ToJson(Record());
  text.insert(1, " ");
  PlayerPrefs::SetString(PlayerRecords::Key(1), text);
  const PlayerStats before = Record();
  CurrentPlay::userName = "ash";  // texts compare exactly
  psl->innings.bowlers[0] = "ash";
  psl->innings.batting[0].runs = 50;
  psl->innings.score = 50;
  ShowSummary();
  EXPECT_EQ(Record(), before);
  EXPECT_EQ(PlayerPrefs::GetString(PlayerRecords::Key(1)), text);
}

TEST_F(CareerTest, EveryRowWithTheUsersNameCounts) {
  psl->innings.battingOrder[4] = kSide[0];
  psl->innings.batting[0].runs = 10;
  psl->innings.batting[4].runs = 7;
  SetSpell(2, kSide[0], 1, 9);
  ShowSummary();
  EXPECT_EQ(Record().Player_SeasonRunstemp, 17);
  EXPECT_EQ(Record().HighestRuns, 10);
  EXPECT_EQ(Record().Player_SeasonWicketstemp, 2) << "the bowling rows are read once per batting row";
}

TEST_F(CareerTest, ASeasonResetRestartsTheRunningTotalsOnly) {
  psl->innings.batting[0].runs = 30;
  SetSpell(0, kSide[0], 4, 20);
  ShowSummary();
  ASSERT_EQ(Record().Runsinseason, 30);
  ASSERT_EQ(Record().WicketsinSeason, 4);

  // The season's reset: zero the running totals, then save and reload as the profile does.
  assets->playerRecords.currentModeStats->Player_SeasonRunstemp = 0;
  assets->playerRecords.currentModeStats->Player_SeasonWicketstemp = 0;
  profile->SavePlayerRecordsData();
  EXPECT_EQ(Stored().Player_SeasonRunstemp, 0);
  EXPECT_EQ(Stored().Runsinseason, 30);

  psl->innings.batting[0].runs = 20;
  SetSpell(0, kSide[0], 3, 15);
  ShowSummary();
  EXPECT_EQ(Record().Player_SeasonRunstemp, 20);
  EXPECT_EQ(Record().Runsinseason, 30) << "kept until the new season passes it";
  EXPECT_EQ(Record().WicketsinSeason, 4);
  psl->innings.batting[0].runs = 15;
  ShowSummary();
  EXPECT_EQ(Record().Player_SeasonRunstemp, 35);
  EXPECT_EQ(Record().Runsinseason, 35);
  EXPECT_EQ(Record().WicketsinSeason, 6);
}

TEST_F(CareerTest, ThePointsTableGivesTheMostWinsOfTheUsersTeam) {
  GameData& season = modeData.gameData;
  season = assets->content->Mode(1);
  season.MyTeam = season.Pointtable_Teams[2];
  season.Pointtable_Won = {5, 4, 3, 0, 0, 0};
  EventSystem::PanelRequests.Raise(Panels::Pointtable);
  EXPECT_EQ(Record().MostWins, 3) << "only the user's row counts";
  EXPECT_EQ(Stored().MostWins, 3);
  season.Pointtable_Won[2] = 1;
  EventSystem::PanelRequests.Raise(Panels::Pointtable);
  EXPECT_EQ(Record().MostWins, 3) << "never lowered";

  // A table with fewer win entries than teams counts the missing rows as no wins.
  season.MyTeam = season.Pointtable_Teams[5];
  season.Pointtable_Won.resize(3);
  EventSystem::PanelRequests.Raise(Panels::Pointtable);
  EXPECT_EQ(Record().MostWins, 3);
}

TEST_F(CareerTest, TheSceneStartLoadsTheStoredRecords) {
  PlayerStats stored = assets->content->Career(1);
  stored.HighestRuns = 99;
  stored.Player_SeasonRunstemp = 40;
  TeamsTrophies trophies = assets->content->trophies;
  trophies.trophiesdetails[0].Trophies = 5;
  PlayerPrefs::SetString(PlayerRecords::Key(1), ToJson(stored));
  PlayerPrefs::SetString(TrophyRecords::kKey, ToJson(trophies));
  struct Case {
    const char* what;
    bool runFrame;  // the scene's first frame runs before the first summary
  };
  for (const Case c : {Case{"started", true}, Case{"summary before the first frame", false}}) {
    InitGameAssets(testing::TestContent());  // the authored values, as a new run has them
    auto* next = engine->CreateObject(std::string("Profile ") + c.what)->AddComponent<PlayerProfileData>();
    profile->SetEnabled(false);
    next->playerRecords = &assets->playerRecords;
    next->currentModeData = &modeData;
    next->trophyRecords = &assets->trophyRecords;
    if (c.runFrame) {
      engine->RunFrames(1);
      EXPECT_EQ(Record().HighestRuns, 99) << c.what;
      EXPECT_EQ(assets->trophyRecords.teamsTrophies, trophies) << c.what;
    }
    psl->innings.batting[0].runs = 10;
    ShowSummary();
    EXPECT_EQ(Stored().HighestRuns, 99) << c.what;
    EXPECT_EQ(Stored().Player_SeasonRunstemp, c.runFrame ? 50 : 60) << c.what;
    EXPECT_EQ(assets->trophyRecords.teamsTrophies, trophies) << c.what;
    engine->Destroy(next->gameObject());
    engine->RunFrames(1);
  }
}

TEST_F(CareerTest, ListensWhileEnabledAndOnlyThen) {
  EXPECT_EQ(EventSystem::SaveSummaryBatsmenData.size(), 1u);
  EXPECT_EQ(EventSystem::SaveMatchesData.size(), 1u);
  profile->SetEnabled(false);
  EXPECT_TRUE(EventSystem::SaveSummaryBatsmenData.empty());
  EXPECT_TRUE(EventSystem::SaveMatchesData.empty());
  const PlayerStats before = Record();
  psl->innings.batting[0].runs = 10;
  ShowSummary();
  EXPECT_EQ(Record(), before);
}

TEST_F(CareerTest, NothingStoredForTheModeSavesTheEmptyText) {
  PlayerPrefs::DeleteKey(PlayerRecords::Key(1));
  assets->playerRecords.FetchData();
  ASSERT_FALSE(assets->playerRecords.currentModeStats.has_value());
  psl->innings.batting[0].runs = 10;
  ShowSummary();
  EXPECT_FALSE(assets->playerRecords.currentModeStats.has_value());
  EXPECT_TRUE(PlayerPrefs::HasKey(PlayerRecords::Key(1)));
  EXPECT_EQ(PlayerPrefs::GetString(PlayerRecords::Key(1)), "");
}

}  // namespace
}  // namespace crease
