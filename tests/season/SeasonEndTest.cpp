// Whole seasons as a user plays them, to the season-end panel and back to the menu: the final, the
// trophies, the reset, and what a restart finds in the store.
#include <algorithm>

#include "common/SeasonFixture.h"
#include "content/records/TeamsTrophies.h"
#include "engine/Random.h"
#include "game/hub/CurrentPlay.h"

namespace crease {
namespace {

using testing::SeasonTest;

class SeasonEndTest : public SeasonTest {
 protected:
  // The five league matchdays of Psl, each followed by its claim, summary and (but after the last)
  // the next match's toss.
  void PlayLeague(bool userWins) {
    for (int day = 1; day <= 5; ++day) {
      SCOPED_TRACE(day);
      PlayMatch(userWins);
      AfterResult(userWins);
      if (day < 5 || StoredSeason(1).FinalMatch_Status == "Final") {
        WinTossAndBat();
      }
    }
  }
  int TrophiesOf(const std::string& team) {
    const auto stored = FromJson<TeamsTrophies>(PlayerPrefs::GetString("TrophiesData"));
    int count = 0;
    for (const TrophiesDetails& e : stored ? stored->trophiesdetails : std::vector<TrophiesDetails>{}) {
      count += e.TeamName == team ? e.Trophies : 0;
    }
    return count;
  }
};

TEST_F(SeasonEndTest, AWonLeagueReachesTheFinalAndAWonFinalRaisesTheThreeTrophyCounts) {
  NewSeasonScene(1);
  const GameData season = NewSeason(1);
  PlayLeague(true);
  ASSERT_EQ(Panel(), "Pointtable");
  GameData d = StoredSeason(1);
  EXPECT_EQ(d.FinalMatch_Status, "Final");
  EXPECT_EQ(Text("Canvas/Pointtable/statusmatch"),
            "FINAL: you play " + d.vsteams[static_cast<std::size_t>(d.vsiteration)]);
  EXPECT_EQ(d.matchplayed, 5);
  EXPECT_EQ(d.Pointtable_Teams[0], season.MyTeam);
  EXPECT_EQ(d.Pointtable_Points[0], 10);
  // The final is against the other top row.
  EXPECT_EQ(season.vsteams[static_cast<std::size_t>(d.vsiteration)], d.Pointtable_Teams[1]);
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 5 * 150);

  PlayMatch(true);
  EXPECT_EQ(Panel(), "summary") << "a final has no reward panel";
  EXPECT_EQ(psl->currentModeData->gameData.FinalMatch_Status, "FinalWon");
  EXPECT_EQ(psl->currentModeData->gameData.Trophies, 1);
  EXPECT_EQ(StoredSeason(1).FinalMatch_Status, "Final") << "the outcome waits for the reset";
  EXPECT_EQ(TrophiesOf(season.MyTeam), 1);
  EXPECT_TRUE(PlayerPrefs::HasKey("TrophyAlert"));
  EXPECT_EQ(StoredSeason(1).Pointtable_Points[0], 10) << "the final is not a league result";

  Click("Canvas/summary/ContinueButton");
  EXPECT_EQ(Panel(), "seasonwon");
  d = StoredSeason(1);
  EXPECT_EQ(d.GameEdition, 1);
  EXPECT_EQ(d.Completed_edition, 1);
  EXPECT_EQ(d.Trophies, 1);
  EXPECT_EQ(d.FinalMatch_Status, "");
  EXPECT_EQ(d.MyTeam, "");
  EXPECT_EQ(d.matchplayed, 0);
  EXPECT_EQ(d.vsiteration, 0);
  EXPECT_EQ(d.Pointtable_Points, std::vector<int>(6, 0));
  EXPECT_EQ(d.Pointtable_Won, std::vector<int>(6, 0));
  EXPECT_EQ(d.Pointtable_Matches, std::vector<int>(6, 0));
  EXPECT_EQ(d.Pointtable_Teams[0], season.MyTeam) << "the finished season's order is kept";
  EXPECT_EQ(d.Player_name, kUser);
  // The celebration: the cup drawn, the season's gems counted up to what the claim pays.
  EXPECT_EQ(Do("sprite Canvas/seasonwon/Trophy"), "ok Trophy");
  EXPECT_EQ(Text("Canvas/seasonwon/RewardGems"), "0");
  ASSERT_EQ(Do("step 0.6"), "ok");
  const int halfway = std::stoi(Text("Canvas/seasonwon/RewardGems"));
  EXPECT_GT(halfway, 0);
  EXPECT_LT(halfway, 50);
  ASSERT_EQ(Do("step 0.7"), "ok");
  EXPECT_EQ(Text("Canvas/seasonwon/RewardGems"), "50");

  Click("Canvas/seasonwon/ContinueButton");
  Click("Canvas/seasonwon/ContinueButton");  // before the menu has loaded
  EXPECT_EQ(PlayerPrefs::GetInt("Gems"), 50) << "a won season pays once";
  ASSERT_EQ(Do("step 0.1"), "ok");
  EXPECT_EQ(engine->ActiveSceneIndex(), 2);
}

TEST_F(SeasonEndTest, ALostLeagueEndsWithNoFinalAndThePlayButtonEndsTheSeason) {
  NewSeasonScene(1);
  PlayLeague(false);
  ASSERT_EQ(Panel(), "Pointtable") << "no toss: there is no next match";
  EXPECT_EQ(Text("Canvas/Pointtable/statusmatch"), "Not qualify!");
  GameData d = StoredSeason(1);
  EXPECT_EQ(d.FinalMatch_Status, "No Final!");
  EXPECT_EQ(d.matchplayed, 5);
  EXPECT_EQ(d.vsiteration, 4);
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 0);

  Click("Canvas/Pointtable/PlayButton");
  EXPECT_EQ(Panel(), "seasonloss");
  EXPECT_EQ(Text("Canvas/seasonloss/Message"), "Your team missed the final");
  d = StoredSeason(1);
  EXPECT_EQ(d.Completed_edition, d.GameEdition);
  EXPECT_EQ(d.MyTeam, "");
  EXPECT_EQ(d.Trophies, 0);
  Click("Canvas/seasonloss/ContinueButton");
  ASSERT_EQ(Do("step 0.1"), "ok");
  EXPECT_EQ(engine->ActiveSceneIndex(), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("Gems"), 0);
}

// A user who leaves before the final (or after it but before continuing) comes back to the final:
// the store still says "Final", and the start checks the table again for the opponent.
TEST_F(SeasonEndTest, AStoredFinalIsPlayedAgainAfterARestartAgainstTheOtherTopRow) {
  WriteFirstRunRecords();
  GameData d = NewSeason(1, /*row=*/3);
  const std::string mine = d.MyTeam;
  // The user's team second behind the first row's team after the last matchday.
  std::vector<std::string> order = d.Pointtable_Teams;
  std::rotate(order.begin() + 1, order.begin() + 3, order.begin() + 4);
  d.Pointtable_Teams = order;
  d.Pointtable_Points = {8, 8, 4, 4, 4, 2};
  d.Pointtable_Won = {4, 4, 2, 2, 2, 1};
  d.Pointtable_Loss = {1, 1, 3, 3, 3, 4};
  d.Pointtable_Matches = std::vector<int>(6, 5);
  d.matchplayed = 5;
  d.vsiteration = 0;  // stale: the start sets it again
  d.FinalMatch_Status = "Final";
  StoreSeason(1, d);
  StartScene(1);
  ASSERT_EQ(order[1], mine);
  const GameData stored = StoredSeason(1);
  EXPECT_EQ(stored.FinalMatch_Status, "Final");
  EXPECT_EQ(d.vsteams[static_cast<std::size_t>(stored.vsiteration)], order[0]);
  EXPECT_EQ(Text("Canvas/Pointtable/statusmatch"), "FINAL: you play " + order[0]);
  EXPECT_EQ(CurrentPlay::bowlingTeam, order[0]);

  PlayMatch(false);
  EXPECT_EQ(Panel(), "summary");
  EXPECT_EQ(psl->currentModeData->gameData.FinalMatch_Status, "FinalLoss");
  // Leaving now and coming back plays the final again.
  StartScene(1);
  EXPECT_EQ(StoredSeason(1).FinalMatch_Status, "Final");
  PlayMatch(false);
  Click("Canvas/summary/ContinueButton");
  EXPECT_EQ(Panel(), "seasonloss");
  EXPECT_EQ(Text("Canvas/seasonloss/Message"), "Beaten in the final");
  EXPECT_EQ(TrophiesOf(mine), 0);
  EXPECT_EQ(StoredSeason(1).Trophies, 0);
  EXPECT_FALSE(PlayerPrefs::HasKey("TrophyAlert"));
}

// A final won with no trophy record stored yet still counts for the team: the authored counts are
// the starting point.
TEST_F(SeasonEndTest, AFinalWonWithNoTrophyRecordStoredStartsFromTheAuthoredCounts) {
  WriteFirstRunRecords();
  PlayerPrefs::DeleteKey("TrophiesData");
  GameData d = NewSeason(1);
  d.Pointtable_Points = {10, 8, 4, 4, 2, 2};
  d.matchplayed = 5;
  d.vsiteration = 4;
  d.FinalMatch_Status = "Final";
  StoreSeason(1, d);
  StartScene(1);
  PlayMatch(true);
  EXPECT_EQ(TrophiesOf(d.MyTeam), 1);
  EXPECT_EQ(FromJson<TeamsTrophies>(PlayerPrefs::GetString("TrophiesData"))->trophiesdetails.size(),
            content->trophies.trophiesdetails.size());
}

}  // namespace
}  // namespace crease
