/*
 * Keeps the last listener to awake in a static pointer and forwards outcomes to its events,
 * dropping them when there is none.
 */
#include "ads/PlatformListener.h"

namespace crease {

void PlatformListener::Awake() {
  mListener = this;
}

void PlatformListener::OnDestroy() {
  // A replaced listener must not clear its successor's pointer.
  if (mListener == this) {
    mListener = nullptr;
  }
}

void PlatformListener::OnRewardCloseEvent() {
  if (mListener != nullptr) {
    mListener->RewardAdCloseEvent.Raise("ok");
  }
}

void PlatformListener::OnRewardSuccess() {
  if (mListener != nullptr) {
    mListener->RewardAdRewardedEvent.Raise("ok");
  }
}

void PlatformListener::OnRewardShowFail() {
  if (mListener != nullptr) {
    mListener->RewardAdShowFailEvent.Raise("fail");
  }
}

}  // namespace crease
