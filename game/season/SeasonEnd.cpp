/*
 * Decides from the top two rows of the points table whether the user's team plays the final, books
 * a won final and clears the season for the next one. The season record is changed in memory and
 * its saving left to the caller, while the trophy table and the career record are written to
 * PlayerPrefs here. A won final must be booked before the reset, because the reset clears the team
 * name the trophy is credited to.
 */
#include "game/season/SeasonEnd.h"

#include <algorithm>
#include <vector>

#include "engine/Facades.h"
#include "engine/Log.h"
#include "engine/json/Record.h"
#include "game/hub/Arithmetic.h"
#include "game/hub/AuthoredContent.h"
#include "game/hub/CurrentPlay.h"
#include "game/records/AlertFlags.h"

namespace crease {

// An empty userTeam is turned down even if a row has an empty name too. With rows A, B, C and the
// user's team B, `second` holds and A is the opponent; with the user's team C, neither flag holds
// and the season ends without a final.
bool SeasonEnd::CheckFinal(GameData& d, const std::string& userTeam) {
  const auto& teams = d.Pointtable_Teams;
  const bool first = !teams.empty() && teams[0] == userTeam;
  const bool second = teams.size() > 1 && teams[1] == userTeam;
  if (userTeam.empty() || teams.size() < 2 || (!first && !second)) {
    NotQualified(d);
    return false;
  }
  d.FinalMatch_Status = kFinal;
  std::string opponent;
  for (std::size_t row = 0; row < 2; ++row) {
    if (teams[row] != userTeam) {
      opponent = teams[row];
    }
  }
  // The opponent is stored as an index, not a name: with vsteams C, A, D and opponent A,
  // vsiteration becomes 1.
  for (std::size_t i = 0; i < d.vsteams.size(); ++i) {
    if (d.vsteams[i] == opponent) {
      d.vsiteration = static_cast<int>(i);
    }
  }
  // Said plainly: the player is in the final, and against whom.
  if (finalStatusText != nullptr) {
    finalStatusText->text = "FINAL: you play " + opponent;
  }
  return true;
}

void SeasonEnd::NotQualified(GameData& d) {
  if (finalStatusText != nullptr) {
    finalStatusText->text = "Not qualify!";
  }
  d.FinalMatch_Status = kNoFinal;
}

void SeasonEnd::WinFinal(GameData& d) {
  d.FinalMatch_Status = kFinalWon;
  d.Trophies = SaturatingAdd(d.Trophies, 1);
  if (AlertFlags* alerts = AlertFlags::Instance) {
    alerts->TrophyAlert = SaturatingAdd(alerts->TrophyAlert, 1);
    alerts->SaveDataTrophy();
  }
  SaveTrophy(std::string(d.MyTeam));
}

void SeasonEnd::SaveTrophy(const std::string& team) {
  if (trophyRecords == nullptr) {
    return;
  }
  // With nothing stored yet the authored counts are the ones to raise: no stored record is lost.
  if (!trophyRecords->teamsTrophies && AuthoredContent::content != nullptr) {
    trophyRecords->teamsTrophies = AuthoredContent::content->trophies;
  }
  if (!trophyRecords->teamsTrophies) {
    return;
  }
  TeamsTrophies& trophies = *trophyRecords->teamsTrophies;
  // The whole table is written once an entry matches, so a team without an entry leaves the stored
  // text as it was.
  for (TrophiesDetails& entry : trophies.trophiesdetails) {
    if (entry.TeamName == team) {
      entry.Trophies = SaturatingAdd(entry.Trophies, 1);
      PlayerPrefs::SetString(TrophyRecords::kKey, ToJson(trophies));
    }
  }
}

void SeasonEnd::Reset(GameData& d) {
  d.matchplayed = 0;
  d.vsiteration = 0;
  d.FinalMatch_Status.clear();
  d.Completed_edition = SaturatingAdd(d.Completed_edition, 1);
  if (playerRecords != nullptr && playerRecords->currentModeStats) {
    playerRecords->currentModeStats->Player_SeasonRunstemp = 0;
    playerRecords->currentModeStats->Player_SeasonWicketstemp = 0;
  }
  // Zeros are filled in rather than the columns emptied, so each keeps its length and its rows
  // still line up with the team names.
  for (std::vector<int>* column :
       {&d.Pointtable_Matches, &d.Pointtable_Loss, &d.Pointtable_Points, &d.Pointtable_Won}) {
    std::fill(column->begin(), column->end(), 0);
  }
  d.MyTeam.clear();
}

void SeasonEnd::SaveCareer() {
  if (playerRecords == nullptr) {
    return;
  }
  // The key follows the mode at the time of the call, so CurrentPlay::mode must still be the one
  // currentModeStats belongs to. Call this after Reset if the zeroed season counts are to be
  // stored.
  const std::string key = PlayerRecords::Key(CurrentPlay::mode);
  // An absent record is not written as an empty text: that would only erase the key.
  if (playerRecords->currentModeStats) {
    PlayerPrefs::SetString(key, ToJson(*playerRecords->currentModeStats));
  }
  LogDebug("playerprofile", PlayerPrefs::GetString(key));
  playerRecords->FetchData();
}

}  // namespace crease
