// A mock ad presenter: three stand-in ad objects and two stored callbacks. The adapter finds and
// keeps it but routes nothing to it; its operations are there for buttons a scene may wire.
#pragma once

#include "ads/AdEventArgs.h"
#include "engine/Component.h"

namespace crease {

class PlatformAdDebugger : public Component {
 public:
  GameObject* mRewardAdObject = nullptr;
  GameObject* mInterAdObject = nullptr;
  GameObject* mBannerAdObject = nullptr;
  AdCallback mRewardCallback;
  AdCallback mRewardCloseCallback;

  void LoadRewardAd();
  // The two failure callbacks are accepted and ignored.
  void ShowRewardAd(AdCallback rewardedCallback, AdCallback closeCallback, AdCallback loadFailCallback = {},
                    AdCallback showFailCallback = {});
  // Hides the mock, then calls the close and the rewarded callback; neither is cleared.
  void OnRewardAdClose();
  void ShowInterAd();
  void OnInterAdClose();
  void ShowBanner() {}
  void CreateAds() {}
  void LoadInterAd() {}
};

}  // namespace crease
