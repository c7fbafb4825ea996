// The advertising SDK as the ad adapter sees it: exactly the operations the adapter uses. The local
// ad network (LocalAdNetwork) implements it; a client of a real network would implement it too.
//
// Threads: every operation is called on the main thread, except that a location listener may call
// GetConsentLevel and ShowConsentScreen from the SDK's thread. Rewarded-video events and the location
// answer are raised on the SDK's own thread, so their handlers may touch only state that is safe to
// share (atomics, or data under a lock), never engine objects.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace crease {

// Where the SDK says the user is; the numbers are the SDK's own location codes.
enum class AdLocation : int { Unknown = 0, InEu = 1, OutsideEu = 2 };

enum class AdConsentLevel { Unknown, Personalised, NonPersonalised };

// The arguments of a rewarded-video event.
struct RewardedVideoArgs {
  std::string placementId;
  std::string message;    // why a load or a show failed
  bool rewarded = false;  // on the close event: the viewer earned the reward
};

enum class RewardedVideoEvent { Closed, Rewarded, LoadFailed, ShowFailed };

class AdUserLocationListener {
 public:
  virtual ~AdUserLocationListener() = default;
  virtual void didGetUserLocation(AdLocation location) = 0;  // called on the SDK's thread
};

class AdSdk {
 public:
  using RewardedVideoHandler = std::function<void(AdSdk& sender, const RewardedVideoArgs& args)>;

  virtual ~AdSdk() = default;

  virtual void Init(const std::string& appId, const std::string& appKey) = 0;
  virtual void SetChannel(const std::string& channel) = 0;
  virtual void SetDebugLog(bool on) = 0;

  // The listener is called later, once, with the location.
  virtual void GetUserLocation(std::shared_ptr<AdUserLocationListener> listener) = 0;
  virtual AdConsentLevel GetConsentLevel() const = 0;
  virtual void ShowConsentScreen() = 0;

  // Handlers of one event run in the order subscribed.
  virtual void SubscribeRewardedVideo(RewardedVideoEvent event, RewardedVideoHandler handler) = 0;

  // The SDK keeps one ad loaded for each registered placement, and loads the next after a show.
  virtual void AddAutoLoadRewardedPlacements(const std::vector<std::string>& placementIds) = 0;
  virtual void AddAutoLoadInterstitialPlacements(const std::vector<std::string>& placementIds) = 0;

  // Answers at once.
  virtual bool IsRewardedReady(const std::string& placementId) const = 0;
  // The rewarded-video events follow: Rewarded when it has played through, Closed when the viewer
  // dismisses it, or ShowFailed instead of both.
  virtual void ShowRewarded(const std::string& placementId) = 0;
  virtual void ShowInterstitial(const std::string& placementId) = 0;
};

}  // namespace crease
