// The season in progress, saved as one JSON record. Member names are the JSON member names of
// saved seasons, so renaming one loses that member from every existing save.
#pragma once

#include <string>
#include <vector>

#include "engine/json/Record.h"

namespace crease {

// The values of FinalMatch_Status besides "" (the league still on): the user's team is in the
// final, the league ended without it, and the final's two outcomes. "Final" and "No Final!" are
// shown on the points table as they stand.
inline constexpr const char* kFinal = "Final";
inline constexpr const char* kNoFinal = "No Final!";
inline constexpr const char* kFinalWon = "FinalWon";
inline constexpr const char* kFinalLoss = "FinalLoss";

struct GameData {
  int GameEdition = 0;
  int Completed_edition = 0;
  int GameMode = 0;
  int GameOvers = 0;
  int vsiteration = 0;
  int Trophies = 0;
  // The points table: entry i of each list is about team Pointtable_Teams[i].
  std::vector<int> Pointtable_Won;
  std::vector<int> Pointtable_Loss;
  std::vector<int> Pointtable_Points;
  std::vector<int> Pointtable_Matches;
  std::vector<std::string> Pointtable_Teams;
  std::string Player_name;
  std::string FinalMatch_Status;
  std::string MyTeam;
  int matchplayed = 0;
  std::vector<std::string> vsteams;

  bool operator==(const GameData&) const = default;

  CREASE_RECORD(GameData, GameEdition, Completed_edition, GameMode, GameOvers, vsiteration, Trophies,
                Pointtable_Won, Pointtable_Loss, Pointtable_Points, Pointtable_Matches, Pointtable_Teams,
                Player_name, FinalMatch_Status, MyTeam, matchplayed, vsteams)
};

}  // namespace crease
