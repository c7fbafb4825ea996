/*
 * Links the static Interstitial slot to the manager for as long as the component is enabled; a
 * request made while no manager exists is dropped, not queued.
 */
#include "ads/AdsCalls.h"

#include "ads/MonetizationManager.h"
#include "engine/Log.h"

namespace crease {

void AdsCalls::OnEnable() {
  Interstitial.Subscribe(this, &AdsCalls::CallInterstitial);
}

void AdsCalls::OnDisable() {
  Interstitial.Unsubscribe(this, &AdsCalls::CallInterstitial);
}

void AdsCalls::CallInterstitial() {
  if (MonetizationManager::instance == nullptr) {
    Log("AdsCalls: no MonetizationManager yet; the interstitial is skipped");
    return;
  }
  MonetizationManager::instance->ShowInterstitialMediation();
}

}  // namespace crease
