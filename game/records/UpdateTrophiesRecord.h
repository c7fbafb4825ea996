// A list of teams with the trophies each has won. At start it reloads the trophy record and
// writes every row's count; ShowTeamsTrophies refreshes from memory and writes only teams that
// have won something.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "game/records/TrophiesTextData.h"
#include "game/records/TrophyRecords.h"

namespace crease {

class UpdateTrophiesRecord : public Component {
 public:
  std::vector<TrophiesTextData> trophiesTextData;
  TrophyRecords* trophyRecords = nullptr;

  void Start() override;
  // Rows are found by team name alone; the league name only tells which button asked.
  void ShowTeamsTrophies(const std::string& leagueName);

 private:
  void ShowCounts(bool onlyWinners);
};

}  // namespace crease
