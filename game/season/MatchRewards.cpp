/*
 * Puts a won match's coin offer on the win panel and tracks how much of it is still unpaid.
 * amount_ is the only state of its own: Offer sets it, Double raises it from 150 to 300, and Claim
 * hands it out and leaves 0. The wallet is only read here, so adding the claimed coins is left to
 * the caller.
 */
#include "game/season/MatchRewards.h"

#include <utility>

#include "engine/Facades.h"
#include "game/hub/PrefKeys.h"

namespace crease {

namespace {
void Show(Text* label, std::string text) {
  if (label != nullptr) {
    label->text = std::move(text);
  }
}
void SetShown(Text* label, bool shown) {
  if (label != nullptr) {
    label->gameObject()->SetActive(shown);
  }
}
}  // namespace

void MatchRewards::Offer() {
  Show(rewardCoinText, std::to_string(kWinCoins));
  if (rewardCoinBtn != nullptr) {
    rewardCoinBtn->SetActive(true);
  }
  amount_ = kWinCoins;
  ShowBalances();
  SetShown(adTipText, false);
}

void MatchRewards::ShowBalances() {
  Show(winPanelTotalCoinText, std::to_string(PlayerPrefs::GetInt(prefkeys::kCoins)));
  Show(winPanelTotalGemText, std::to_string(PlayerPrefs::GetInt(prefkeys::kGems)));
}

int MatchRewards::Claim() {
  return std::exchange(amount_, 0);
}

void MatchRewards::Double() {
  // amount_ is 0 after a claim and 300 after a first doubling, so a late or repeated call changes
  // nothing.
  if (amount_ != kWinCoins) {
    return;
  }
  Show(rewardCoinText, std::to_string(kWatchedAdCoins));
  if (rewardCoinBtn != nullptr) {
    rewardCoinBtn->SetActive(false);
  }
  amount_ = kWatchedAdCoins;
}

void MatchRewards::ShowNoAdTip() {
  Show(adTipText, kNoAdsMessage);
  SetShown(adTipText, true);
}

void MatchRewards::HideAdTip() {
  SetShown(adTipText, false);
}

}  // namespace crease
