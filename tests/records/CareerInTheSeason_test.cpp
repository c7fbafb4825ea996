// The career and trophy records in the real gameplay scene: what is stored survives the scene's
// start, a played match adds to it, and the points table after the match counts the win.
#include <gtest/gtest.h>

#include "common/SeasonFixture.h"
#include "game/GameAssets.h"
#include "game/records/PlayerRecords.h"
#include "game/records/TrophyRecords.h"

namespace crease {
namespace {

class CareerInTheSeasonTest : public testing::SeasonTest {
 protected:
  PlayerStats StoredCareer() const {
    return FromJson<PlayerStats>(PlayerPrefs::GetString(PlayerRecords::Key(1))).value_or(PlayerStats{});
  }
};

TEST_F(CareerInTheSeasonTest, AMatchAddsToTheStoredRecordNotToTheAuthoredOne) {
  WriteFirstRunRecords();
  PlayerStats career = content->Career(1);
  career.HighestRuns = 99;
  career.Player_SeasonRunstemp = 40;
  career.Runsinseason = 40;
  PlayerPrefs::SetString(PlayerRecords::Key(1), ToJson(career));
  TeamsTrophies trophies = content->trophies;
  trophies.trophiesdetails[0].Trophies = 5;
  PlayerPrefs::SetString(TrophyRecords::kKey, ToJson(trophies));
  StoreSeason(1, NewSeason(1));

  StartScene(1);
  ASSERT_EQ(Panel(), "Pointtable");
  EXPECT_EQ(ToJson(StoredCareer()), ToJson(career))
      << "the table shown at start saves the stored record unchanged";
  EXPECT_EQ(ToJson(Assets().trophyRecords.teamsTrophies.value_or(TeamsTrophies{})), ToJson(trophies))
      << "a won final would add to the stored counts";

  PlayMatch(true);  // 4 runs by the user, then the other side all out for nothing
  ASSERT_EQ(Panel(), "Won");
  const PlayerStats afterInnings = StoredCareer();
  EXPECT_EQ(afterInnings.HighestRuns, 99);
  EXPECT_EQ(afterInnings.Player_SeasonRunstemp, 44);
  EXPECT_EQ(afterInnings.Runsinseason, 44);
  EXPECT_EQ(afterInnings.TeamHighscore, 4);
  EXPECT_EQ(afterInnings.TeamLowestScore, 4);
  EXPECT_EQ(afterInnings.MostWins, 0);

  AfterResult(true);
  EXPECT_EQ(StoredCareer().Player_SeasonRunstemp, 44) << "the chase's summary holds the other side's card";
  WinTossAndBat();
  EXPECT_EQ(StoredCareer().MostWins, 1);
  EXPECT_EQ(Assets().playerRecords.currentModeStats, StoredCareer());
}

}  // namespace
}  // namespace crease
