// The league table of the current season record: its display, the rule that settles the other
// teams' results of a matchday, the points, the sort and the move to the next matchday.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "content/records/GameData.h"
#include "game/hub/Enums.h"
#include "game/hub/TeamFlags.h"
#include "game/season/PointsTableLabels.h"

namespace crease {

class PointsTable {
 public:
  PointsTableLabels labels;
  std::vector<std::string> otherTeams;  // this matchday's other teams, in the order results go out
  int otherTeamCount = 0;               // entries of otherTeams filled

  // Shows `rows` rows of the record (a match count per row set to the matches played), builds this
  // matchday's other teams and tints the user's row.
  void Show(GameData& season, std::size_t rows, const TeamFlags* flags, const std::string& userTeam);
  void HighlightTeam(const GameData* season, const std::string& userTeam);
  // One matchday's results: the side batting now chased and reached its target, or fell short.
  // The first half of the other teams win a matchday the chaser won, and lose one it lost.
  void RecordMatchday(GameData& season, bool chaseReached, BattingSide chasing, const std::string& userTeam);
  // An exchange sort, descending by points and by nothing else.
  static void Sort(GameData& season, std::size_t rows);
  // After a league matchday: the next one. True when the league has just ended.
  static bool MoveOn(GameData& season);
  // One result for every row of `team`.
  static void AddResult(GameData& season, const std::string& team, bool won);
  // The entry of vsteams at vsiteration; empty when there is none.
  static std::string Opponent(const GameData& season);
};

}  // namespace crease
