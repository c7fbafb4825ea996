/*
 * Imitates ads by switching scene objects on and off, holding the rewarded request's callbacks
 * until the mock is closed.
 */
#include "ads/PlatformAdDebugger.h"

#include "engine/GameObject.h"

namespace crease {

namespace {
// The mock objects are optional: one left unset is skipped.
void Show(GameObject* o, bool on) {
  if (o != nullptr) {
    o->SetActive(on);
  }
}
}  // namespace

void PlatformAdDebugger::LoadRewardAd() {
  Show(mRewardAdObject, true);
}

void PlatformAdDebugger::ShowRewardAd(AdCallback rewardedCallback, AdCallback closeCallback, AdCallback,
                                      AdCallback) {
  mRewardCallback = std::move(rewardedCallback);
  mRewardCloseCallback = std::move(closeCallback);
  Show(mRewardAdObject, true);
}

void PlatformAdDebugger::OnRewardAdClose() {
  Show(mRewardAdObject, false);
  if (mRewardCloseCallback) {
    mRewardCloseCallback(EventArgs{});
  }
  // Closing counts as earning here: the rewarded callback follows the close callback whenever it
  // is set.
  if (mRewardCallback) {
    mRewardCallback(EventArgs{});
  }
}

void PlatformAdDebugger::ShowInterAd() {
  Show(mInterAdObject, true);
}

void PlatformAdDebugger::OnInterAdClose() {
  Show(mInterAdObject, false);
}

}  // namespace crease
