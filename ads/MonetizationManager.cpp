/*
 * Gates interstitial requests behind the frequency cap and passes the due ones to the running ad
 * adapter. Match ends raise the counter, and a forwarded request resets both the counter and the
 * clock.
 */
#include "ads/MonetizationManager.h"

#include "ads/PlatformAdapter.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace crease {

void MonetizationManager::Awake() {
  if (instance == nullptr) {
    instance = this;
    lastInterstitialUs_ = engine().nowUs();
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

bool MonetizationManager::InterstitialDue() const {
  const AdSettings& cap = PlatformAdapter::ConfiguredSettings();
  const double waited = static_cast<double>(engine().nowUs() - lastInterstitialUs_) / kMicrosPerSecond;
  // Both limits must be met: with a cap of 3 matches and 120 seconds, a third match ending after
  // 90 seconds is not yet due.
  return matchesSinceInterstitial_ >= cap.interstitialEveryMatches && waited >= cap.interstitialEverySeconds;
}

void MonetizationManager::ShowInterstitialMediation() {
  if (!InterstitialDue()) {
    return;
  }
  if (PlatformAdapter* adapter = PlatformAdapter::Instance()) {
    // Offline the adapter skips the ad, so the count and the clock are kept and the next request
    // is still due. Online the request uses up the cap whether or not the SDK has an ad to show.
    if (PlatformAdapter::Online()) {
      matchesSinceInterstitial_ = 0;
      lastInterstitialUs_ = engine().nowUs();
    }
    adapter->ShowInterAd();
    return;
  }
  Log("MonetizationManager: the ad adapter has not started; the interstitial is skipped");
}

void NoteMatchPlayed() {
  if (MonetizationManager::instance != nullptr) {
    MonetizationManager::instance->MatchPlayed();
  }
}

Routine MonetizationManager::ShowAppOpenWithDelay() {
  co_await WaitSeconds(0.2);
}

}  // namespace crease
