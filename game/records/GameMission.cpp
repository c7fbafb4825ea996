/*
 * Fills the missions list from the career records and pays a claim through the wallet slots.
 * Enabling recomputes first and shows second, because the buttons depend on the fresh amounts. The
 * claimed names are not held in memory: showing and claiming both read them from PlayerPrefs, and
 * a successful claim writes the longer list back and shows the screen again.
 */
#include "game/records/GameMission.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "engine/Facades.h"
#include "engine/Log.h"
#include "game/hub/Arithmetic.h"
#include "game/hub/EventSystem.h"
#include "game/records/DamagedRecord.h"
#include "game/records/PlayerPrefsData.h"

namespace crease {

namespace {

using Figure = int PlayerStats::*;

// Entry i counts the figure kSources[i] summed over the three modes; null: not recomputed.
constexpr Figure kSources[] = {
    &PlayerStats::MostSixes,
    &PlayerStats::Mostwicketstemp,
    &PlayerStats::MostFours,
    &PlayerStats::MostWins,
    nullptr,
    nullptr,
    &PlayerStats::WicketsinSeason,
    &PlayerStats::Runsinseason,
    &PlayerStats::TeamHighscore,
};

std::vector<std::string> LoadClaimed() {
  const std::string text = PlayerPrefs::GetString(GameMission::kClaimedKey);
  if (text.empty()) {
    return {};
  }
  std::string why;
  std::optional<MissionsClaimed> claimed = FromJson<MissionsClaimed>(text, &why);
  if (!claimed) {
    // The unreadable text is handed over before its key is deleted. The next load then finds
    // nothing stored, and each mission counts as unclaimed.
    KeepDamagedText(GameMission::kClaimedKey, text, why);
    PlayerPrefs::DeleteKey(GameMission::kClaimedKey);
    return {};
  }
  // The names belong to the optional, so without the move they would be copied.
  return std::move(claimed->names);
}

bool Claimed(const std::vector<std::string>& claimed, const std::string& name) {
  return std::find(claimed.begin(), claimed.end(), name) != claimed.end();
}

}  // namespace

void GameMission::OnEnable() {
  Recompute();
  Show();
}

void GameMission::Recompute() {
  if (playerRecords == nullptr) {
    return;
  }
  // The screen may be the first to look at the records in this run: read what is stored.
  playerRecords->FetchData();
  const std::optional<PlayerStats>* modes[] = {&playerRecords->iplStats, &playerRecords->pslStats,
                                               &playerRecords->quickPlayStats};
  // Stops at the shorter list: with 5 missions only entries 0 to 4 are visited, and with 12 the
  // entries from 9 on keep the amounts they have.
  const std::size_t count = std::min(missions.size(), std::size(kSources));
  for (std::size_t i = 0; i < count; ++i) {
    if (kSources[i] == nullptr) {
      continue;
    }
    int sum = 0;
    for (const std::optional<PlayerStats>* record : modes) {
      if (record->has_value()) {  // a mode with nothing stored counts 0
        // Stored figures of 10 and 5 with the third mode absent give 15.
        sum = SaturatingAdd(sum, (**record).*kSources[i]);
      }
    }
    missions[i].currentAmount = sum;
  }
}

void GameMission::Show() {
  const std::vector<std::string> claimed = LoadClaimed();
  for (Missions& m : missions) {
    const int c = m.currentAmount;
    const int t = m.targetAmount;
    if (c < t) {
      if (m.targetText != nullptr) {
        m.targetText->text = std::to_string(c);
      }
      if (m.progressBar != nullptr) {
        // Divides in double because integer division would give 0 for any positive amount below
        // the target; 30 of 120 fills 0.25.
        m.progressBar->SetFillAmount(static_cast<float>(static_cast<double>(c) / static_cast<double>(t)));
      }
    }
    const bool done = Claimed(claimed, m.name);
    if (m.button != nullptr) {
      m.button->interactable = c >= t && !done;
    }
    if (m.buttonText != nullptr) {
      m.buttonText->text = done ? "Claimed" : "Claim";
    }
  }
}

void GameMission::ClaimMission(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= missions.size()) {
    return;
  }
  const Missions& m = missions[static_cast<std::size_t>(index)];
  std::vector<std::string> claimed = LoadClaimed();
  // Does not rely on the button being disabled: a call for an unreached or already claimed mission
  // returns before anything is raised.
  if (m.currentAmount < m.targetAmount || Claimed(claimed, m.name)) {
    return;
  }
  // Without a wallet listening the raise would be skipped: leave the mission unclaimed.
  if ((m.rewardCoins != 0 && EventSystem::StoreCoins.empty()) ||
      (m.rewardGems != 0 && EventSystem::StoreGems.empty())) {
    Log("GameMission: no wallet is listening; ", m.name, " stays unclaimed");
    return;
  }
  // Both currencies were checked before this first raise, so a mission that pays coins and gems is
  // not half paid when only one slot has a listener.
  if (m.rewardCoins != 0) {
    EventSystem::StoreCoins.Raise(m.rewardCoins);
  }
  if (m.rewardGems != 0) {
    EventSystem::StoreGems.Raise(m.rewardGems);
  }
  claimed.push_back(m.name);
  PlayerPrefs::SetString(kClaimedKey, ToJson(MissionsClaimed{std::move(claimed)}));
  // Reads back the list just stored, which turns this mission's button to "Claimed".
  Show();
}

}  // namespace crease
