// Finals won per team, saved as one JSON record. Member names are the JSON member names of saved
// records, so renaming one loses that member from every existing save.
#pragma once

#include <string>
#include <vector>

#include "engine/json/Record.h"

namespace crease {

struct TrophiesDetails {
  int Trophies = 0;
  std::string TeamName;      // exact, case-sensitive team name
  std::string CriketLeague;  // the league the team plays in; carried, not read by the season logic

  bool operator==(const TrophiesDetails&) const = default;

  CREASE_RECORD(TrophiesDetails, Trophies, TeamName, CriketLeague)
};

struct TeamsTrophies {
  std::vector<TrophiesDetails> trophiesdetails;

  bool operator==(const TeamsTrophies&) const = default;

  CREASE_RECORD(TeamsTrophies, trophiesdetails)
};

}  // namespace crease
