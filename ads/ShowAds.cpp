/*
 * Asks for an interstitial on enabling, unless nobody is subscribed.
 */
#include "ads/ShowAds.h"

#include "ads/AdsCalls.h"

namespace crease {

void ShowAds::OnEnable() {
  if (interstitialAfter && !AdsCalls::Interstitial.empty()) {
    AdsCalls::Interstitial.Raise();
  }
}

}  // namespace crease
