// The run's one monetisation manager: the first one created keeps its object for the whole run and
// a later one (in a scene loaded again) destroys its own object. It forwards interstitial requests
// to the ad adapter; its banner, rewarded and app-open operations do nothing.
#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

namespace crease {

class MonetizationManager : public Component {
 public:
  static inline MonetizationManager* instance = nullptr;

  void Awake() override;
  void OnDestroy() override;

  void ShowInterstitialMediation();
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
};

}  // namespace crease
