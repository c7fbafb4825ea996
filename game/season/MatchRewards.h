// The coins a won league match offers on the win panel: 150, doubled to 300 by a watched rewarded
// advertisement, paid once when the user claims them.
#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"

namespace crease {

class MatchRewards {
 public:
  static constexpr int kWinCoins = 150;
  static constexpr int kWatchedAdCoins = 300;
  static constexpr const char* kNoAdsMessage = "No more Ads, try later please.";

  Text* rewardCoinText = nullptr;
  GameObject* rewardCoinBtn = nullptr;  // doubles the offer by watching a rewarded ad
  Text* winPanelTotalCoinText = nullptr;
  Text* winPanelTotalGemText = nullptr;
  Text* adTipText = nullptr;  // the win panel's own message line, hidden until needed

  // A won league match: the 150-coin offer and the wallet's balances.
  void Offer();
  void ShowBalances();
  // The coins to pay now; an offer is paid once, so a second claim pays nothing.
  int Claim();
  // Only an open, unclaimed offer is doubled.
  void Double();
  // The win panel's own line says no ad could be shown.
  void ShowNoAdTip();
  void HideAdTip();
  int offered() const { return amount_; }

 private:
  int amount_ = 0;
};

}  // namespace crease
