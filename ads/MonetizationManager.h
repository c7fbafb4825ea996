// The run's one monetisation manager: the first one created keeps its object for the whole run and
// a later one (in a scene loaded again) destroys its own object. It forwards interstitial requests
// to the ad adapter; its banner, rewarded and app-open operations do nothing.
//
// It also keeps the interstitials' frequency cap (the ad settings' interstitialEveryMatches and
// interstitialEverySeconds): a request is forwarded only once that many matches have been played
// and that much game time has passed, both counted from the run's start and then from the last
// interstitial forwarded. So none shows before the first matches of a run, and none more often
// than the longer of the two allows.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace crease {

class MonetizationManager : public Component {
 public:
  static inline MonetizationManager* instance = nullptr;

  void Awake() override;
  void OnDestroy() override;

  void ShowInterstitialMediation();
  // A match has been played to its result.
  void MatchPlayed() { ++matchesSinceInterstitial_; }
  // Whether the cap lets an interstitial show now.
  bool InterstitialDue() const;
  bool IsAdAvailable() const { return true; }

  void ShowRewardedVideoMediation() {}
  void showBannerTop() {}
  void HideBannerTop() {}
  void showBannerBottom() {}
  void HideBannerBottom() {}
  void ShowBigBannerAd() {}
  void HideBigBanner() {}
  void CreateBannerTopView() {}
  void LoadTopBannerAd() {}
  void DestroyTopAd() {}
  void CreateBannerBottomView() {}
  void LoadBottomBannerAd() {}
  void DestroyBottomAd() {}
  void CreateBigBannerView() {}
  void LoadBigBannerAd() {}
  void DestroyBigBannerAd() {}
  void LoadInterstitialAd() {}
  void LoadRewardedAd() {}
  void LoadAppOpenAd() {}
  void ShowAppOpenAd() {}
  void RegisterEventHandlers(const void* /*ad*/) {}
  void OnAppStateChanged(const void* /*state*/) {}
  Routine ShowAppOpenWithDelay();  // nothing starts it

 private:
  int matchesSinceInterstitial_ = 0;
  std::int64_t lastInterstitialUs_ = 0;  // the run's start until the first one
};

// Tells the run's manager that a match has been played (nothing without a manager).
void NoteMatchPlayed();

}  // namespace crease
