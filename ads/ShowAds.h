// Put on a screen object that should be followed by an interstitial: each time the object is
// shown, and its flag is set, it raises the hub's Interstitial slot.
#pragma once

#include "engine/Component.h"

namespace crease {

class ShowAds : public Component {
 public:
  bool interstitialAfter = false;

  void OnEnable() override;
};

}  // namespace crease
