#include "ads/MonetizationManager.h"

#include "ads/PlatformAdapter.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace crease {

void MonetizationManager::Awake() {
  if (instance == nullptr) {
    instance = this;
    engine().DontDestroyOnLoad(gameObject());
    return;
  }
  engine().Destroy(gameObject());
}

void MonetizationManager::OnDestroy() {
  if (instance == this) {
    instance = nullptr;  // a later run (or engine) must not reach a freed manager
  }
}

void MonetizationManager::ShowInterstitialMediation() {
  if (PlatformAdapter* adapter = PlatformAdapter::Instance()) {
    adapter->ShowInterAd();
    return;
  }
  Log("MonetizationManager: the ad adapter has not started; the interstitial is skipped");
}

Routine MonetizationManager::ShowAppOpenWithDelay() {
  co_await WaitSeconds(0.2);
}

}  // namespace crease
