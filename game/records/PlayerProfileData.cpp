/*
 * Folds the figures of a finished innings, and the wins in the points table, into the career
 * record of the current mode. The event handlers make sure the records are loaded, change the
 * record in memory, then go through SavePlayerRecordsData, which stores it and reloads all the
 * records. That reload replaces the record object, so the code asks Record() again instead of
 * keeping a pointer across a save. CurrentPlay::mode must stay the same from load to save, because
 * it picks the key at both ends.
 */
#include "game/records/PlayerProfileData.h"

#include <string>

#include "engine/Facades.h"
#include "engine/json/Record.h"
#include "game/hub/Arithmetic.h"
#include "game/hub/CurrentPlay.h"
#include "game/hub/EventSystem.h"
#include "game/records/PlayerPrefsData.h"

namespace crease {

void PlayerProfileData::OnEnable() {
  EventSystem::SaveSummaryBatsmenData.Subscribe(this, &PlayerProfileData::SavePlayerSummaryData);
  EventSystem::SaveMatchesData.Subscribe(this, &PlayerProfileData::SavePlayerMatchesData);
  LoadOnce();
}

void PlayerProfileData::Start() {
  LoadOnce();
}

void PlayerProfileData::OnDisable() {
  EventSystem::SaveSummaryBatsmenData.Unsubscribe(this, &PlayerProfileData::SavePlayerSummaryData);
  EventSystem::SaveMatchesData.Unsubscribe(this, &PlayerProfileData::SavePlayerMatchesData);
}

// The scene builder may set the references after the component is added (and enabled), so the
// load also waits for Start or the first update.
void PlayerProfileData::LoadOnce() {
  // Returning without setting the flag lets a later call try again once playerRecords is set.
  if (loaded_ || playerRecords == nullptr) {
    return;
  }
  loaded_ = true;
  playerRecords->FetchData();
  // This runs only on the one successful load, so trophyRecords has to be set by the time
  // playerRecords is.
  if (trophyRecords != nullptr) {
    trophyRecords->FetchData();
  }
}

// The pointer leads into the optional and is good only until the next FetchData. Null means that
// the asset is not set or the mode has no record.
PlayerStats* PlayerProfileData::Record() const {
  if (playerRecords == nullptr || !playerRecords->currentModeStats) {
    return nullptr;
  }
  return &*playerRecords->currentModeStats;
}

void PlayerProfileData::SavePlayerSummaryData(const InningsSummary& innings) {
  LoadOnce();
  for (const InningsSummary::Batsman& row : innings.batting) {
    if (row.name != innings.userName) {
      continue;
    }
    if (PlayerStats* stats = Record()) {
      // Fours and sixes are running totals despite their names; HighestRuns below is a true
      // maximum.
      stats->MostFours = SaturatingAdd(stats->MostFours, row.fours);
      stats->MostSixes = SaturatingAdd(stats->MostSixes, row.sixes);
      stats->Player_SeasonRunstemp = SaturatingAdd(stats->Player_SeasonRunstemp, row.runs);
      if (stats->HighestRuns < row.runs) {
        stats->HighestRuns = row.runs;
      }
      // Runsinseason follows the running sum only upwards: with a sum of 120 and a best of 150, a
      // row of 40 runs makes both 160, while a row of 20 leaves the best at 150.
      if (stats->Runsinseason < stats->Player_SeasonRunstemp) {
        stats->Runsinseason = stats->Player_SeasonRunstemp;
      }
    }
    SaveBowlerData(innings);
  }
  // The opponent batted: the bowling card is the user's team's.
  if (!innings.userTeam.empty() && !innings.battingTeam.empty() && innings.battingTeam != innings.userTeam) {
    SaveUsersBowling(innings);
  }
}

void PlayerProfileData::SaveBowlerData(const InningsSummary& innings) {
  for (const InningsSummary::Bowler& spell : innings.bowling) {
    PlayerStats* stats = Record();
    if (spell.name != innings.userName || stats == nullptr) {
      continue;
    }
    CountSpell(*stats, spell);
  }
  // Runs even when no spell matched, since this call also checks the team total and saves the
  // batting figures changed by the caller.
  SavePlayerTotalData(innings);
}

void PlayerProfileData::SaveUsersBowling(const InningsSummary& innings) {
  for (const InningsSummary::Bowler& spell : innings.bowling) {
    PlayerStats* stats = Record();
    if (stats == nullptr || spell.name.empty()) {
      continue;
    }
    CountSpell(*stats, spell);
  }
  SavePlayerTotalData(innings);
}

void PlayerProfileData::CountSpell(PlayerStats& stats, const InningsSummary::Bowler& spell) {
  const int w = spell.wickets;
  stats.Player_SeasonWicketstemp = SaturatingAdd(stats.Player_SeasonWicketstemp, w);
  // The best is per bowling row and needs strictly more wickets: after 2, a spell of 3 for 18
  // gives "3/18", and a later 3 for 10 leaves it standing.
  if (stats.Mostwicketstemp < w) {
    stats.Mostwicketstemp = w;
    stats.BestFigure = std::to_string(w) + "/" + std::to_string(spell.runs);
  }
  if (stats.WicketsinSeason < stats.Player_SeasonWicketstemp) {
    stats.WicketsinSeason = stats.Player_SeasonWicketstemp;
  }
}

void PlayerProfileData::SavePlayerTotalData(const InningsSummary& innings) {
  PlayerStats* stats = Record();
  if (stats != nullptr && innings.battingTeam == innings.userTeam) {
    const int s = innings.score;
    if (stats->TeamHighscore < s) {
      stats->TeamHighscore = s;
    }
    // Only a low total of 24 or under is ever replaced, and only by a higher one.
    if (stats->TeamLowestScore <= 24 && stats->TeamLowestScore < s) {
      stats->TeamLowestScore = s;
    }
  }
  // Outside the condition, so that bowling figures are saved when the opponent batted.
  SavePlayerRecordsData();
}

void PlayerProfileData::SavePlayerRecordsData() {
  if (playerRecords == nullptr) {
    return;
  }
  const PlayerStats* stats = Record();
  // An absent record is written as empty text, which the next fetch reads as nothing stored.
  PlayerPrefs::SetString(PlayerRecords::Key(CurrentPlay::mode), stats != nullptr ? ToJson(*stats) : "");
  playerRecords->FetchData();
}

void PlayerProfileData::SavePlayerMatchesData() {
  LoadOnce();
  if (currentModeData == nullptr) {
    return;
  }
  const GameData& season = currentModeData->gameData;
  for (std::size_t i = 0; i < season.Pointtable_Teams.size(); ++i) {
    if (season.Pointtable_Teams[i] != season.MyTeam) {
      continue;
    }
    // A table shorter in wins than in teams is damaged; its missing rows count no wins.
    PlayerStats* stats = Record();
    // Keeps the maximum: a stored 5 becomes 6 when the table shows 6 wins and stays 5 when it
    // shows 4.
    if (stats != nullptr && i < season.Pointtable_Won.size() && stats->MostWins < season.Pointtable_Won[i]) {
      stats->MostWins = season.Pointtable_Won[i];
    }
    SavePlayerRecordsData();
  }
}

}  // namespace crease
