#include "game/records/PlayerProfileData.h"

#include <charconv>
#include <string>
#include <system_error>

#include "engine/Facades.h"
#include "engine/json/Record.h"
#include "game/frontend/menucontroller.h"
#include "game/hub/CurrentPlay.h"
#include "game/hub/EventSystem.h"
#include "game/match/scriptpsl.h"
#include "game/records/PlayerPrefsData.h"

namespace crease {

namespace {
// A scorecard label read as a decimal integer; anything that is not one whole number reads 0, so a
// stray label text can never stop the save.
int LabelNumber(const Text* label) {
  if (label == nullptr) {
    return 0;
  }
  const std::string& s = label->text;
  int value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return ec == std::errc{} && end == s.data() + s.size() ? value : 0;
}

bool Shows(const Text* label, const std::string& name) {
  return label != nullptr && label->text == name;
}
}  // namespace

void PlayerProfileData::OnEnable() {
  EventSystem::SaveSummaryBatsmenData.Subscribe(this, &PlayerProfileData::SavedPlayerSummaryData);
  EventSystem::SaveMatchesData.Subscribe(this, &PlayerProfileData::SavePlayerMatchesData);
  LoadOnce();
}

void PlayerProfileData::Start() {
  LoadOnce();
}

void PlayerProfileData::OnDisable() {
  EventSystem::SaveSummaryBatsmenData.Unsubscribe(this, &PlayerProfileData::SavedPlayerSummaryData);
  EventSystem::SaveMatchesData.Unsubscribe(this, &PlayerProfileData::SavePlayerMatchesData);
}

// The scene builder may set the references after the component is added (and enabled), so the
// load also waits for Start or the first update.
void PlayerProfileData::LoadOnce() {
  if (loaded_ || playerrecords == nullptr) {
    return;
  }
  loaded_ = true;
  playerrecords->Fetchdata();
  if (trophyrecords != nullptr) {
    trophyrecords->Fetchdata();
  }
}

PlayerStats* PlayerProfileData::Record() const {
  if (playerrecords == nullptr || !playerrecords->playerstats) {
    return nullptr;
  }
  return &*playerrecords->playerstats;
}

void PlayerProfileData::SavedPlayerSummaryData() {
  LoadOnce();
  const scriptpsl* psl = scriptpsl::Instance;
  if (psl == nullptr) {
    return;
  }
  for (int row = 0; row < kBattingRows; ++row) {
    const auto r = static_cast<std::size_t>(row);
    if (!Shows(psl->_summarytextdata.batsmenname[r], CurrentPlay::userName)) {
      continue;
    }
    if (PlayerStats* stats = Record()) {
      const summarydata& figures = psl->_summarydata[r];
      stats->MostFours = SaturatingAdd(stats->MostFours, figures.fourvalue);
      stats->MostSixes = SaturatingAdd(stats->MostSixes, figures.sixvalue);
      stats->Player_SeasonRunstemp = SaturatingAdd(stats->Player_SeasonRunstemp, figures.runsvalue);
      if (stats->HighestRuns < figures.runsvalue) {
        stats->HighestRuns = figures.runsvalue;
      }
      if (stats->Runsinseason < stats->Player_SeasonRunstemp) {
        stats->Runsinseason = stats->Player_SeasonRunstemp;
      }
    }
    SaveBowlerData();
  }
  // The opponent batted: the bowling card is the user's team's.
  if (!psl->Myteam.empty() && !CurrentPlay::battingTeam.empty() && CurrentPlay::battingTeam != psl->Myteam) {
    SaveUsersBowling();
  }
}

void PlayerProfileData::SaveBowlerData() {
  if (const scriptpsl* psl = scriptpsl::Instance) {
    const Bowler_Summary& card = psl->_bowler_Summary;
    for (std::size_t r = 0; r < kBowlingRows; ++r) {
      PlayerStats* stats = Record();
      if (!Shows(card.bowlers_name[r], CurrentPlay::userName) || stats == nullptr) {
        continue;
      }
      CountSpell(*stats, card.bowlers_wickets[r], card.bowlers_runs[r]);
    }
  }
  SavePlayerTotalData();
}

void PlayerProfileData::SaveUsersBowling() {
  if (const scriptpsl* psl = scriptpsl::Instance) {
    const Bowler_Summary& card = psl->_bowler_Summary;
    for (std::size_t r = 0; r < kBowlingRows; ++r) {
      PlayerStats* stats = Record();
      const Text* name = card.bowlers_name[r];
      if (stats == nullptr || name == nullptr || name->text.empty()) {
        continue;
      }
      CountSpell(*stats, card.bowlers_wickets[r], card.bowlers_runs[r]);
    }
  }
  SavePlayerTotalData();
}

void PlayerProfileData::CountSpell(PlayerStats& stats, const Text* wickets, const Text* runs) {
  const int w = LabelNumber(wickets);
  stats.Player_SeasonWicketstemp = SaturatingAdd(stats.Player_SeasonWicketstemp, w);
  if (stats.Mostwicketstemp < w) {
    stats.Mostwicketstemp = w;
    stats.BestFigure = std::to_string(w) + "/" + (runs != nullptr ? runs->text : std::string("0"));
  }
  if (stats.WicketsinSeason < stats.Player_SeasonWicketstemp) {
    stats.WicketsinSeason = stats.Player_SeasonWicketstemp;
  }
}

void PlayerProfileData::SavePlayerTotalData() {
  const scriptpsl* psl = scriptpsl::Instance;
  PlayerStats* stats = Record();
  if (psl != nullptr && stats != nullptr && CurrentPlay::battingTeam == psl->Myteam) {
    const int s = psl->Score;
    if (stats->TeamHighscore < s) {
      stats->TeamHighscore = s;
    }
    // Only a low total of 24 or under is ever replaced, and only by a higher one.
    if (stats->TeamLowestScore <= 24 && stats->TeamLowestScore < s) {
      stats->TeamLowestScore = s;
    }
  }
  SavePlayerRecordsData();
}

void PlayerProfileData::SavePlayerRecordsData() {
  if (playerrecords == nullptr) {
    return;
  }
  const PlayerStats* stats = Record();
  PlayerPrefs::SetString(PlayerRecords::Key(CurrentPlay::mode), stats != nullptr ? ToJson(*stats) : "");
  playerrecords->Fetchdata();
}

void PlayerProfileData::SavePlayerMatchesData() {
  LoadOnce();
  if (currentModeData == nullptr) {
    return;
  }
  const GameData& season = currentModeData->gamedata;
  for (std::size_t i = 0; i < season.Pointtable_Teams.size(); ++i) {
    if (season.Pointtable_Teams[i] != season.MyTeam) {
      continue;
    }
    // A table shorter in wins than in teams is damaged; its missing rows count no wins.
    PlayerStats* stats = Record();
    if (stats != nullptr && i < season.Pointtable_Won.size() && stats->MostWins < season.Pointtable_Won[i]) {
      stats->MostWins = season.Pointtable_Won[i];
    }
    SavePlayerRecordsData();
  }
}

}  // namespace crease
