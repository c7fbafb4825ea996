// The points table: the other teams' rule, the exchange sort and the move to the next matchday.
#include <algorithm>

#include "common/SeasonFixture.h"

namespace crease {
namespace {

using testing::SeasonTest;
using PointsTableTest = SeasonTest;

// Rows tied on points are never exchanged with each other, only through exchanges with other
// rows; the order the procedure leaves is the table's order.
TEST_F(PointsTableTest, TheExchangeSortDecidesTiesByItsOwnExchanges) {
  struct Case {
    std::vector<int> points;  // of the authored rows A..F, in that order
    std::vector<int> order;   // the rows' authored indices after the sort
  };
  const Case cases[] = {
      {{2, 2, 4, 0, 0, 0}, {2, 1, 0, 3, 4, 5}},  // A, B tied: C, B, A
      {{0, 0, 0, 0, 0, 2}, {5, 1, 2, 3, 4, 0}},  // the first row's team goes to the bottom
      {{1, 2, 3, 4, 5, 6}, {5, 4, 3, 2, 1, 0}},
  };
  NewSeasonScene(1);
  const std::vector<std::string> teams = content->Mode(1).Pointtable_Teams;
  for (const Case& c : cases) {
    GameData& d = psl->currentModeData->gameData;
    d.Pointtable_Teams = teams;
    d.Pointtable_Points = c.points;
    d.Pointtable_Won = c.points;  // carried along with their rows
    PointsTable::Sort(d, psl->teamsInfo.size());
    PointsTable::MoveOn(d);
    psl->RefreshTable();
    std::vector<std::string> expected;
    std::vector<int> points;
    for (int row : c.order) {
      expected.push_back(teams[static_cast<std::size_t>(row)]);
      points.push_back(c.points[static_cast<std::size_t>(row)]);
    }
    EXPECT_EQ(psl->currentModeData->gameData.Pointtable_Teams, expected);
    EXPECT_EQ(psl->currentModeData->gameData.Pointtable_Points, points);
    EXPECT_EQ(psl->currentModeData->gameData.Pointtable_Won, points);
    EXPECT_EQ(StoredSeason(1).Pointtable_Teams, expected) << "the sorted table is saved";
    EXPECT_EQ(Text("*/teamtext_0"), expected[0]);
  }
}

// Matchday 1 (none played, even) gives the other teams out in reverse opponent order, matchday 2
// (odd) in opponent order; the first half of them win when the chaser won, the rest lose.
TEST_F(PointsTableTest, TheOtherTeamsOrderFollowsTheMatchdaysParity) {
  NewSeasonScene(1);
  const std::vector<std::string> vs = NewSeason(1).vsteams;
  EXPECT_EQ(psl->table.otherTeams, (std::vector<std::string>{vs[4], vs[3], vs[2], vs[1]}));
  EXPECT_EQ(psl->table.otherTeamCount, 4);
  PlayMatch(false);  // the opponent reaches its target: the chaser won
  const GameData d = StoredSeason(1);
  auto wins = [&](const std::string& team) {
    const auto row =
        std::find(d.Pointtable_Teams.begin(), d.Pointtable_Teams.end(), team) - d.Pointtable_Teams.begin();
    return std::pair{d.Pointtable_Won[static_cast<std::size_t>(row)],
                     d.Pointtable_Loss[static_cast<std::size_t>(row)]};
  };
  EXPECT_EQ(wins(vs[4]), std::pair(1, 0));
  EXPECT_EQ(wins(vs[3]), std::pair(1, 0));
  EXPECT_EQ(wins(vs[2]), std::pair(0, 1));
  EXPECT_EQ(wins(vs[1]), std::pair(0, 1));
  EXPECT_EQ(psl->table.otherTeams, (std::vector<std::string>{vs[0], vs[2], vs[3], vs[4]}));
  EXPECT_EQ(d.vsiteration, 1);
}

// Every team gets exactly one result a matchday: the other teams split evenly, two and two of
// six, four and four of ten.
TEST_F(PointsTableTest, TheOtherTeamsSplitEvenlyEveryMatchday) {
  for (int mode : {1, 2}) {
    SCOPED_TRACE(mode);
    Restart();
    NewSeasonScene(mode);
    for (bool userWins : {true, false}) {
      const GameData before = StoredSeason(mode);
      PlayMatch(userWins);
      const GameData after = StoredSeason(mode);
      const std::size_t teams = after.Pointtable_Teams.size();
      int otherWins = 0;
      int otherLosses = 0;
      for (std::size_t r = 0; r < teams; ++r) {
        const std::string& team = after.Pointtable_Teams[r];
        const std::size_t was = static_cast<std::size_t>(
            std::find(before.Pointtable_Teams.begin(), before.Pointtable_Teams.end(), team) -
            before.Pointtable_Teams.begin());
        const int won = after.Pointtable_Won[r] - before.Pointtable_Won[was];
        const int lost = after.Pointtable_Loss[r] - before.Pointtable_Loss[was];
        EXPECT_EQ(won + lost, 1) << team;
        EXPECT_EQ(after.Pointtable_Points[r] - before.Pointtable_Points[was], 2 * won) << team;
        if (team != after.MyTeam && team != before.vsteams[static_cast<std::size_t>(before.vsiteration)]) {
          otherWins += won;
          otherLosses += lost;
        }
      }
      EXPECT_EQ(otherWins, static_cast<int>(teams - 2) / 2);
      EXPECT_EQ(otherLosses, static_cast<int>(teams - 2) / 2);
      EXPECT_TRUE(std::is_sorted(after.Pointtable_Points.rbegin(), after.Pointtable_Points.rend()));
      AfterResult(userWins);
      WinTossAndBat();
    }
    EXPECT_EQ(Text("*/matchtext_0"), "2");
  }
}

}  // namespace
}  // namespace crease
