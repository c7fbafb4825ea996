// The ad call hub: static callback slots through which screens request ads without knowing the ad
// adapter. Only Interstitial is used: while enabled, an AdsCalls forwards it to the manager.
#pragma once

#include "engine/Component.h"
#include "engine/Slot.h"

namespace crease {

class AdsCalls : public Component {
 public:
  static inline Slot<> Rewarded;  // nothing subscribes or raises
  static inline Slot<> Interstitial;
  static inline Slot<> Banner;      // nothing subscribes or raises
  static inline Slot<> UserReward;  // nothing subscribes or raises

  void OnEnable() override;
  void OnDisable() override;

  void CallInterstitial();
  void CallRewarded() {}
  void CallBanner() {}
};

}  // namespace crease
