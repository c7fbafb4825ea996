#include "game/records/UpdateTrophiesRecord.h"

#include <string>

namespace crease {

void UpdateTrophiesRecord::Start() {
  if (trophyrecords == nullptr) {
    return;
  }
  trophyrecords->Fetchdata();
  ShowCounts(false);
}

void UpdateTrophiesRecord::ShowTeamsTrophies(const std::string& /*leaguename*/) {
  ShowCounts(true);
}

// Every entry against every row: a later entry of the same team overwrites an earlier one.
void UpdateTrophiesRecord::ShowCounts(bool onlyWinners) {
  if (trophyrecords == nullptr || !trophyrecords->teamsTrophies) {
    return;
  }
  for (const TrophiesDetails& entry : trophyrecords->teamsTrophies->trophiesdetails) {
    if (onlyWinners && entry.Trophies < 1) {
      continue;
    }
    for (const TrophiesTextData& row : trophiestextdata) {
      if (row.TeamText != nullptr && row.TeamName == entry.TeamName) {
        row.TeamText->text = std::to_string(entry.Trophies);
      }
    }
  }
}

}  // namespace crease
