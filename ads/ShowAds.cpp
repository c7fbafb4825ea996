#include "ads/ShowAds.h"

#include "ads/AdsCalls.h"

namespace crease {

void ShowAds::OnEnable() {
  if (insterstitialbool && !AdsCalls::Insterstitial.empty()) {
    AdsCalls::Insterstitial.Raise();
  }
}

}  // namespace crease
