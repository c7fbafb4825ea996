// The local ad network: an ad SDK that behaves like a real mediation network, with house ads for
// Crease's own modes in place of bought ones. It keeps one rewarded and one interstitial ad loaded
// for the registered placements (each loads some seconds after registration or after the last
// show), answers readiness at once, shows a full-screen ad on its own screen (LocalAdScreen), raises
// its rewarded-video events and the location answer from its own thread, and shows an in-game
// consent screen. Switches from the settings or the driver make it have no fill, fail every show,
// or close a rewarded ad early without the reward.
//
// It accepts only its own account: the default identifiers and key of AdSettings. Anything else is
// refused at Init and no ad loads, as a real network would do with a wrong key.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdNetworkThread.h"
#include "ads/AdSdk.h"
#include "ads/AdSettings.h"
#include "engine/Engine.h"

namespace crease {

class LocalAdScreen;

class LocalAdNetwork final : public AdSdk {
 public:
  using Delivery = AdNetworkThread::Delivery;

  // Builds the network's screen under a root object "LocalAdNetwork" that survives scene loads.
  LocalAdNetwork(Engine& engine, const AdSettings& settings, Delivery delivery = Delivery::Held);
  LocalAdNetwork(const LocalAdNetwork&) = delete;
  LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;
  ~LocalAdNetwork() override;

  // The network created last and still alive, for the driver's switches; main thread.
  static LocalAdNetwork* Running();

  void Init(const std::string& appId, const std::string& appKey) override;
  void SetChannel(const std::string& channel) override;
  void SetDebugLog(bool on) override;
  void GetUserLocation(std::shared_ptr<AdUserLocationListener> listener) override;
  AdConsentLevel GetConsentLevel() const override;
  void ShowConsentScreen() override;
  void SubscribeRewardedVideo(RewardedVideoEvent event, RewardedVideoHandler handler) override;
  void AddAutoLoadRewardedPlacements(const std::vector<std::string>& placementIds) override;
  void AddAutoLoadInterstitialPlacements(const std::vector<std::string>& placementIds) override;
  bool IsRewardedReady(const std::string& placementId) const override;
  void ShowRewarded(const std::string& placementId) override;
  void ShowInterstitial(const std::string& placementId) override;

  // Behaviour switches; main thread.
  void SetFill(bool on);  // off also drops the ads already loaded
  void SetFailShow(bool on) { failShow_ = on; }
  void SetCloseEarly(bool on) { closeEarly_ = on; }
  bool fill() const { return fill_; }
  bool failShow() const { return failShow_; }
  bool closeEarly() const { return closeEarly_; }
  bool rewardedReady() const { return rewarded_.ready; }
  bool interstitialReady() const { return interstitial_.ready; }

  // Called by LocalAdScreen on the main thread: the frame's pump and what the viewer did.
  void Frame(std::int64_t nowUs);
  void OnRewardedPlayedThrough();
  void OnRewardedClosed(bool playedThrough);
  void OnInterstitialClosed();
  void OnConsentAnswered(bool personalised);
  void OnScreenGone() { screen_ = nullptr; }

 private:
  struct Placement {
    std::string id;                  // empty until registered; main thread
    std::atomic<bool> ready{false};  // set by the network's thread when an ad has loaded
    std::atomic<bool> loading{false};
    bool showing = false;  // main thread
    std::int64_t nextLoadUs = 0;
  };

  void Register(Placement& placement, const std::string& accountId, const std::vector<std::string>& ids,
                const char* kind);
  void LoadIfDue(Placement& placement, bool rewarded, std::int64_t nowUs);
  // Raises an event on the network's thread.
  void Raise(RewardedVideoEvent event, RewardedVideoArgs args);
  void RaiseNow(RewardedVideoEvent event, const RewardedVideoArgs& args);
  // Any thread: runs `fn` on the main thread at the next frame's pump.
  void ToMainThread(std::function<void()> fn);
  void DebugLog(const std::string& line) const;

  Engine& engine_;
  const AdSettings account_{};  // the network's own account
  const std::int64_t loadDelayUs_;
  const std::int64_t rewardedUs_;
  const std::int64_t interstitialUs_;
  const AdLocation location_;
  bool accepted_ = false;  // Init was given the account's identifier and key
  std::string channel_;
  std::atomic<bool> debugLog_{true};
  std::atomic<bool> fill_;
  std::atomic<bool> failShow_;
  std::atomic<bool> closeEarly_;
  std::atomic<AdConsentLevel> consent_{AdConsentLevel::Unknown};
  Placement rewarded_;
  Placement interstitial_;
  std::mutex handlersMutex_;
  std::vector<std::pair<RewardedVideoEvent, RewardedVideoHandler>> handlers_;
  std::mutex mainQueueMutex_;
  std::vector<std::function<void()>> mainQueue_;
  LocalAdScreen* screen_ = nullptr;
  AdNetworkThread thread_;  // last: it stops first, before anything its work touches
};

}  // namespace crease
