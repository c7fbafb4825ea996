#include "game/records/UpdateTrophiesRecord.h"

#include <string>

namespace crease {

void UpdateTrophiesRecord::Start() {
  if (trophyRecords == nullptr) {
    return;
  }
  trophyRecords->FetchData();
  ShowCounts(false);
}

void UpdateTrophiesRecord::ShowTeamsTrophies(const std::string& /*leagueName*/) {
  ShowCounts(true);
}

// Every entry against every row: a later entry of the same team overwrites an earlier one.
void UpdateTrophiesRecord::ShowCounts(bool onlyWinners) {
  if (trophyRecords == nullptr || !trophyRecords->teamsTrophies) {
    return;
  }
  for (const TrophiesDetails& entry : trophyRecords->teamsTrophies->trophiesdetails) {
    if (onlyWinners && entry.Trophies < 1) {
      continue;
    }
    for (const TrophiesTextData& row : trophiesTextData) {
      if (row.TeamText != nullptr && row.TeamName == entry.TeamName) {
        row.TeamText->text = std::to_string(entry.Trophies);
      }
    }
  }
}

}  // namespace crease
