// A small relay for rewarded-ad outcomes: five events of one text each, and static raisers that
// reach the listener of the running scene. Nothing in the game raises or listens to it.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Slot.h"

namespace crease {

class PlatformListener : public Component {
 public:
  // Handler forms of the five events: a receiver's operation taking the message.
  template <class R>
  using RewardAdLoadEventHandler = void (R::*)(std::string msg);
  template <class R>
  using RewardAdLoadFailHandler = void (R::*)(std::string msg);
  template <class R>
  using RewardAdRewardedHandler = void (R::*)(std::string msg);
  template <class R>
  using RewardAdCloseHandler = void (R::*)(std::string msg);
  template <class R>
  using RewardAdShowFailHandler = void (R::*)(std::string msg);

  static inline PlatformListener* mListener = nullptr;

  // Subscribe and Unsubscribe on each event add and remove a handler.
  Slot<std::string> RewardAdLoadedEvent;
  Slot<std::string> RewardAdLoadFailEvent;
  Slot<std::string> RewardAdRewardedEvent;
  Slot<std::string> RewardAdCloseEvent;
  Slot<std::string> RewardAdShowFailEvent;

  void Awake() override;
  void OnDestroy() override;

  static void LoadRewardAdEvent() {}
  static void LoadRewardAdSuccessEvent() {}
  static void OnRewardShowEvent() {}
  static void OnRewardClickEvent() {}
  static void OnRewardCloseEvent();
  static void OnRewardSuccess();
  static void OnRewardShowFail();
};

}  // namespace crease
