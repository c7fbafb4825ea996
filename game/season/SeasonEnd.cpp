/*
 * Closes a season on its record: the first two table rows decide who plays the final, a won final
 * adds trophies, and Reset clears the season's counters. CheckFinal goes by row order alone, so
 * the table must be sorted first. WinFinal has to come before Reset, which clears MyTeam, the name
 * the team's trophy is credited to. Team trophies and the career record are written to PlayerPrefs
 * here, while the season record is changed only in memory.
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

bool SeasonEnd::CheckFinal(GameData& d, const std::string& userTeam) {
  const auto& teams = d.Pointtable_Teams;
  const bool first = !teams.empty() && teams[0] == userTeam;
  const bool second = teams.size() > 1 && teams[1] == userTeam;
  // The empty name is refused explicitly because it would otherwise match an unnamed row.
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
  // Pointing vsiteration at the other finalist makes the usual lookup of the current opponent give
  // the final's opponent too.
  for (std::size_t i = 0; i < d.vsteams.size(); ++i) {
    if (d.vsteams[i] == opponent) {
      d.vsiteration = static_cast<int>(i);
    }
  }
  if (statusmatch != nullptr) {
    statusmatch->text = d.FinalMatch_Status;
  }
  return true;
}

void SeasonEnd::NotQualified(GameData& d) {
  if (statusmatch != nullptr) {
    statusmatch->text = "Not qualify!";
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
  if (trophyrecord == nullptr) {
    return;
  }
  // With nothing stored yet the authored counts are the ones to raise: no stored record is lost.
  if (!trophyrecord->teamsTrophies && AuthoredContent::content != nullptr) {
    trophyrecord->teamsTrophies = AuthoredContent::content->trophies;
  }
  if (!trophyrecord->teamsTrophies) {
    return;
  }
  TeamsTrophies& trophies = *trophyrecord->teamsTrophies;
  for (TrophiesDetails& entry : trophies.trophiesdetails) {
    // Only a team already listed gains a trophy, and the whole set of counts is then stored,
    // including any authored ones just taken over.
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
  if (playerrecords != nullptr && playerrecords->playerstats) {
    // These two season totals restart in memory only; SaveCareer is what writes them to the store.
    playerrecords->playerstats->Player_SeasonRunstemp = 0;
    playerrecords->playerstats->Player_SeasonWicketstemp = 0;
  }
  // Zeroing in place keeps each column's length, so the columns still line up with the team names,
  // which stay in their final order.
  for (std::vector<int>* column :
       {&d.Pointtable_Matches, &d.Pointtable_Loss, &d.Pointtable_Points, &d.Pointtable_Won}) {
    std::fill(column->begin(), column->end(), 0);
  }
  d.MyTeam.clear();
}

void SeasonEnd::SaveCareer() {
  if (playerrecords == nullptr) {
    return;
  }
  const std::string key = PlayerRecords::Key(CurrentPlay::mode);
  // An absent record is not written as an empty text: that would only erase the key.
  if (playerrecords->playerstats) {
    PlayerPrefs::SetString(key, ToJson(*playerrecords->playerstats));
  }
  LogDebug("playerprofile", PlayerPrefs::GetString(key));
  // The reload comes after the write so that it sees the text just stored.
  playerrecords->Fetchdata();
}

}  // namespace crease
