// What the gameplay scene does with stored data it cannot use as it stands: it keeps the text
// aside, goes on from the authored record, and never indexes out of range.
#include <algorithm>
#include <limits>

#include "common/SeasonFixture.h"

namespace crease {
namespace {

using testing::SeasonTest;
using StoredDataTest = SeasonTest;

TEST_F(StoredDataTest, ADamagedSeasonRecordIsKeptAsideAndTheAuthoredOneIsPlayed) {
  struct Case {
    const char* name;
    void (*damage)(GameData&);
    const char* text;  // used instead of the damaged record when set
  };
  const Case cases[] = {
      {"not JSON", nullptr, "{\"GameEdition\":1,\"Pointtable_Won\":[0,0"},
      {"not a record", nullptr, "[1,2,3]"},
      {"a table column short of a row", [](GameData& d) { d.Pointtable_Won.pop_back(); }, nullptr},
      {"an opponent too many", [](GameData& d) { d.vsteams.push_back(d.vsteams[0]); }, nullptr},
      {"the next opponent past the list", [](GameData& d) { d.vsiteration = 5; }, nullptr},
      {"a negative opponent index", [](GameData& d) { d.vsiteration = -1; }, nullptr},
      {"more matches played than there are", [](GameData& d) { d.matchplayed = 6; }, nullptr},
      {"a team the content does not know", [](GameData& d) { d.Pointtable_Teams[4] = "Nowhere Nomads"; },
       nullptr},
      {"an innings of no overs", [](GameData& d) { d.GameOvers = 0; }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    WriteFirstRunRecords();
    GameData season = NewSeason(1);
    std::string text;
    if (c.damage != nullptr) {
      c.damage(season);
      text = ToJson(season);
    } else {
      text = c.text;
    }
    PlayerPrefs::SetString("GameData1", text);
    StartScene(1);
    EXPECT_EQ(PlayerPrefs::GetString("GameData1.damaged"), text);
    EXPECT_TRUE(Logged("GameData1"));
    EXPECT_EQ(StoredSeason(1), content->Mode(1)) << "the authored record replaces it";
    EXPECT_EQ(Panel(), "Pointtable");
    EXPECT_EQ(Text("*/teamtext_5"), content->Mode(1).Pointtable_Teams[5]);
    Click("Canvas/Pointtable/PlayButton");
    Bowl(2, 3);
    EXPECT_EQ(psl->innings.score, 2);
  }
}

TEST_F(StoredDataTest, ARollLockLeftByARunThatEndedMidRollIsReleasedAtStart) {
  WriteFirstRunRecords();
  StoreSeason(1, NewSeason(1));
  PlayerPrefs::SetInt("stopthat", 1);
  StartScene(1);
  Click("Canvas/Pointtable/PlayButton");
  Bowl(4, 3);
  EXPECT_EQ(psl->innings.score, 4);
}

TEST_F(StoredDataTest, WithNoTossStoredTheMatchStartsWithTheToss) {
  for (int elect : {0, 7}) {
    SCOPED_TRACE(elect);
    Restart();
    WriteFirstRunRecords();
    StoreSeason(1, NewSeason(1));
    StartScene(1, elect);
    EXPECT_EQ(Panel(), "TossSelection");
    WinTossAndBat();
    EXPECT_EQ(psl->battingSide, BattingSide::User);
    EXPECT_EQ(Text("*/teamnametext"), NewSeason(1).MyTeam);
    EXPECT_EQ(Text("*/batsmenname_0"), kUser);
  }
}

TEST_F(StoredDataTest, TableNumbersAtThe32BitLimitStayThere) {
  constexpr int kMax = std::numeric_limits<int>::max();
  WriteFirstRunRecords();
  GameData season = NewSeason(1);
  season.Pointtable_Won[0] = kMax;
  season.Pointtable_Points[0] = kMax - 1;
  season.Pointtable_Loss[1] = kMax;  // the first opponent's
  StoreSeason(1, season);
  StartScene(1);
  PlayMatch(true);
  const GameData d = StoredSeason(1);
  ASSERT_EQ(d.Pointtable_Teams[0], season.MyTeam);
  EXPECT_EQ(d.Pointtable_Won[0], kMax);
  EXPECT_EQ(d.Pointtable_Points[0], kMax);
  const auto opponent = std::find(d.Pointtable_Teams.begin(), d.Pointtable_Teams.end(), season.vsteams[0]);
  EXPECT_EQ(d.Pointtable_Loss[static_cast<std::size_t>(opponent - d.Pointtable_Teams.begin())], kMax);
}

// Leaving in the middle of a match and starting again: the table is as it was before the match,
// and the match starts again from the stored toss on a clean board.
TEST_F(StoredDataTest, AMatchLeftHalfwayStartsAgainFromItsToss) {
  NewSeasonScene(1, 0, /*elect=*/2);
  const GameData before = StoredSeason(1);
  Click("Canvas/Pointtable/PlayButton");
  AllOut(6);
  Click("Canvas/summary/ContinueButton");
  Bowl(6, 2);
  StartScene(1, PlayerPrefs::GetInt("elect"));
  EXPECT_EQ(StoredSeason(1), before);
  EXPECT_EQ(Panel(), "Pointtable");
  EXPECT_EQ(psl->battingSide, BattingSide::Opponent);
  EXPECT_EQ(psl->innings.target, 0);
  EXPECT_EQ(Text("*/Scoretext"), "0");
  EXPECT_FALSE(Shown("*/targetscoretext"));
}

}  // namespace
}  // namespace crease
