// The one place where the game talks to the ad SDK. At its start it initialises the SDK with the
// account settings, asks for the user's location, listens to the rewarded-video events and
// registers one rewarded and one interstitial placement for automatic loading. Then it offers two
// requests: an interstitial, and a rewarded ad with a rewarded and a close callback.
//
// The SDK answers a rewarded ad on its own thread. Its handlers only record signals (atomics, and
// the last close event's arguments under a lock); the routine WaitRewardAdSignal checks them once a
// frame on the main loop and calls the game's callbacks there: in the frame after the close event,
// the close callback first, then the rewarded callback if the reward was earned, each at most once.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "ads/AdEventArgs.h"
#include "ads/AdSdk.h"
#include "ads/AdSettings.h"
#include "engine/Component.h"
#include "engine/Routine.h"

namespace crease {

class Engine;
class PlatformAdDebugger;

class PlatformAdapter : public Component {
 public:
  // Creates the SDK's client. The default makes the local ad network.
  using SdkFactory = std::function<std::unique_ptr<AdSdk>(Engine& engine, const AdSettings& settings)>;

  // The account settings (and the SDK) of every adapter that starts afterwards; the app calls it
  // once at start with the settings file's values.
  static void Configure(AdSettings settings, SdkFactory factory = {});

  // The account settings the next adapter starts with.
  static const AdSettings& ConfiguredSettings();
  // Whether the network is reachable, asked at every request: without one no ad can load, so a
  // rewarded request shows the no-ad message and an interstitial is skipped. Empty: always online.
  static void SetNetworkCheck(std::function<bool()> reachable);
  static bool Online();

  static PlatformAdapter* Instance() { return instance; }
  static inline PlatformAdDebugger* mAdDebugger = nullptr;

  AdCallback mRewardAdCloseCallback;   // of the current request; cleared once called
  AdCallback mRewardAdRewardCallback;  // of the current request; cleared once called
  // Set by the SDK's thread, read by the main loop.
  std::atomic<std::int32_t> mRewardAdRewardSignal{0};    // > 0: the close event gave the reward decision
  std::atomic<std::int32_t> mRewardAdCloseSignal{0};     // > 0: the rewarded ad was closed
  std::atomic<std::int32_t> mRewardAdShowFailSignal{0};  // > 0: the show failed; the wait ends

  void Start() override;
  void OnDestroy() override;

  void Initialize();
  // Either callback may be empty. With no ad ready, AdTips shows "No more Ads, try later please."
  // and no callback of this request is ever called.
  void ShowRewardAd(AdCallback rewardedCallback, AdCallback closeCallback);
  // Skipped offline; otherwise the SDK shows its loaded interstitial, if it has one.
  void ShowInterAd();
  void ShowBannerAd() {}  // the game shows no banners
  void HideBannerAd() {}
  void NativeDebug(const std::string& str);

  // SDK event handlers: they run on the SDK's thread.
  void onRewardAdCloseHandler(AdSdk& sender, const RewardedVideoArgs& args);
  void onReward(AdSdk& sender, const RewardedVideoArgs& args);
  void onRewardAdLoadFailHandler(AdSdk& sender, const RewardedVideoArgs& args);
  void onRewardAdShowFailHandler(AdSdk& sender, const RewardedVideoArgs& args);

  Routine WaitRewardAdSignal();

  AdSdk* sdk() const { return sdk_.get(); }

 private:
  static inline PlatformAdapter* instance = nullptr;

  bool RewardEarned();

  AdSettings settings_;
  std::mutex rewardArgsMutex_;
  RewardedVideoArgs mRewardEventArgs;  // the last close event's; under rewardArgsMutex_
  std::unique_ptr<AdSdk> sdk_;         // last: it goes first, so no handler runs on a half-gone adapter
};

// Asks the running adapter for a rewarded ad with a rewarded callback and no close callback, as the
// win panel's double-the-reward button does. Nothing happens before the adapter has started.
void RequestRewardedAd(std::function<void()> onRewarded);

}  // namespace crease
