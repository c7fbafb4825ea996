// The user's career record of one mode, saved as one JSON record. Member names are the JSON member
// names of saved records, so renaming one loses that member from every existing save.
#pragma once

#include <string>

#include "engine/json/Record.h"

namespace crease {

struct PlayerStats {
  int Runsinseason = 0;
  int HighestRuns = 0;
  int TeamHighscore = 0;
  int TeamLowestScore = 0;
  int WicketsinSeason = 0;
  std::string BestFigure;  // "wickets/runs" of the spell that set Mostwicketstemp
  int Mostwicketstemp = 0;
  int MostSixes = 0;
  int MostFours = 0;
  int MostWins = 0;
  // Running totals since the last season reset.
  int Player_SeasonRunstemp = 0;
  int Player_SeasonWicketstemp = 0;

  bool operator==(const PlayerStats&) const = default;

  CREASE_RECORD(PlayerStats, Runsinseason, HighestRuns, TeamHighscore, TeamLowestScore, WicketsinSeason,
                BestFigure, Mostwicketstemp, MostSixes, MostFours, MostWins, Player_SeasonRunstemp,
                Player_SeasonWicketstemp)
};

}  // namespace crease
