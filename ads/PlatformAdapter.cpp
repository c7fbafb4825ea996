/*
 * Carries a rewarded ad request from the game's call to its callbacks. Configure fills
 * process-wide state that Initialize copies, so it has to come before an adapter starts, while the
 * network check is read again at each request. ShowRewardAd stores the callbacks, zeroes the
 * signals, shows the ad and starts a routine. The SDK's handlers raise the signals and the routine
 * turns them into calls. RequestRewardedAd wraps this for callers that hold no adapter.
 */
#include "ads/PlatformAdapter.h"

#include "ads/AdTips.h"
#include "ads/GetLocationListener.h"
#include "ads/LocalAdNetwork.h"
#include "ads/PlatformAdDebugger.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace crease {

namespace {
constexpr const char* kChannel = "GooglePlay";
constexpr const char* kDebuggerObject = "VelqorAdDebugger";
constexpr const char* kNoAdMessage = "No more Ads, try later please.";

struct Configuration {
  AdSettings settings;
  PlatformAdapter::SdkFactory factory;
};
// Built on first use, so Configure can run before any adapter exists and whatever the order of
// static initialisation.
Configuration& Config() {
  static Configuration config;
  return config;
}
std::function<bool()>& NetworkCheck() {
  static std::function<bool()> reachable;
  return reachable;
}
}  // namespace

void PlatformAdapter::Configure(AdSettings settings, SdkFactory factory) {
  Config() = Configuration{std::move(settings), std::move(factory)};
}

const AdSettings& PlatformAdapter::ConfiguredSettings() {
  return Config().settings;
}

void PlatformAdapter::SetNetworkCheck(std::function<bool()> reachable) {
  NetworkCheck() = std::move(reachable);
}

bool PlatformAdapter::Online() {
  const std::function<bool()>& reachable = NetworkCheck();
  // Calling an empty std::function throws, so emptiness is tested first.
  return !reachable || reachable();
}

void PlatformAdapter::Start() {
  // Set before Initialize, so Instance() already answers while the SDK is being created. If two
  // adapters start, the later one is the instance.
  instance = this;
  Initialize();
}

void PlatformAdapter::OnDestroy() {
  sdk_.reset();  // stops the SDK's thread: no handler runs after this
  // An adapter that a later one has replaced leaves the shared pointers alone: if A starts, then
  // B, destroying A keeps B as the instance.
  if (instance == this) {
    instance = nullptr;
    mAdDebugger = nullptr;
  }
}

void PlatformAdapter::Initialize() {
  GameObject* debuggerObject = engine().Find(std::string("*/") + kDebuggerObject);
  mAdDebugger = debuggerObject != nullptr ? debuggerObject->GetComponent<PlatformAdDebugger>() : nullptr;
  if (mAdDebugger == nullptr) {
    Log("PlatformAdapter: no ", kDebuggerObject, " in the scene; going on without the mock presenter");
  }
  engine().DontDestroyOnLoad(debuggerObject);
  engine().DontDestroyOnLoad(gameObject());

  // A copy, so a later Configure does not change the placements of an adapter that is already
  // running.
  settings_ = Config().settings;
  sdk_ = Config().factory ? Config().factory(engine(), settings_)
                          : std::make_unique<LocalAdNetwork>(engine(), settings_);
  // Only a configured factory can give null here, since make_unique does not. Both show requests
  // test sdk_ for this case.
  if (!sdk_) {
    Log("PlatformAdapter: no ad SDK; ads are off");
    return;
  }
  sdk_->Init(settings_.appId, settings_.appKey);
  sdk_->SetChannel(kChannel);
  sdk_->SetDebugLog(false);

  sdk_->GetUserLocation(std::make_shared<GetLocationListener>(*sdk_));

  using E = RewardedVideoEvent;
  // The handlers capture a bare this, so the SDK must not outlive the adapter.
  sdk_->SubscribeRewardedVideo(E::Closed, [this](AdSdk& s, const auto& a) { onRewardAdCloseHandler(s, a); });
  sdk_->SubscribeRewardedVideo(E::Rewarded, [this](AdSdk& s, const auto& a) { onReward(s, a); });
  sdk_->SubscribeRewardedVideo(E::LoadFailed,
                               [this](AdSdk& s, const auto& a) { onRewardAdLoadFailHandler(s, a); });
  sdk_->SubscribeRewardedVideo(E::ShowFailed,
                               [this](AdSdk& s, const auto& a) { onRewardAdShowFailHandler(s, a); });

  // Registered after the handlers, so an event caused by these loads finds them in place.
  sdk_->AddAutoLoadRewardedPlacements({settings_.rewardedPlacement});
  sdk_->AddAutoLoadInterstitialPlacements({settings_.interstitialPlacement});
}

void PlatformAdapter::ShowRewardAd(AdCallback rewardedCallback, AdCallback closeCallback) {
  mRewardAdRewardCallback = std::move(rewardedCallback);
  mRewardAdCloseCallback = std::move(closeCallback);
  // Zeroed before the show, because the SDK may answer from its own thread as soon as ShowRewarded
  // is called; zeroing later could wipe out that answer.
  mRewardAdRewardSignal = 0;
  mRewardAdCloseSignal = 0;
  mRewardAdShowFailSignal = 0;

  // The order matters: sdk_ is tested before it is used, and the placement is asked about only
  // when online.
  if (!sdk_ || !Online() || !sdk_->IsRewardedReady(settings_.rewardedPlacement)) {
    if (AdTips::Instance != nullptr) {
      AdTips::Instance->ShowMessage(kNoAdMessage);
    } else {
      Log("PlatformAdapter: no rewarded ad ready and no message box to say so");
    }
    return;
  }
  sdk_->ShowRewarded(settings_.rewardedPlacement);
  StartRoutine(WaitRewardAdSignal());
}

void PlatformAdapter::ShowInterAd() {
  if (sdk_ && Online()) {
    sdk_->ShowInterstitial(settings_.interstitialPlacement);
  }
}

void PlatformAdapter::NativeDebug(const std::string& str) {
  LogDebug(str);
}

void PlatformAdapter::onRewardAdCloseHandler(AdSdk&, const RewardedVideoArgs& args) {
  {
    std::lock_guard lock(rewardArgsMutex_);
    mRewardEventArgs = args;
  }
  // Release: a main loop that sees a signal also sees what was stored before it. The close goes
  // first, so a main loop that sees the reward decided also sees the close, and calls the close
  // callback before the reward's.
  mRewardAdCloseSignal.store(1, std::memory_order_release);
  mRewardAdRewardSignal.store(1, std::memory_order_release);
}

void PlatformAdapter::onReward(AdSdk&, const RewardedVideoArgs&) {
  // The reward decision is taken from the close event's flag.
}

void PlatformAdapter::onRewardAdLoadFailHandler(AdSdk&, const RewardedVideoArgs&) {}

void PlatformAdapter::onRewardAdShowFailHandler(AdSdk&, const RewardedVideoArgs&) {
  // Routines belong to the main thread: the wait sees this and stops them there.
  mRewardAdShowFailSignal.store(1, std::memory_order_release);
}

bool PlatformAdapter::RewardEarned() {
  std::lock_guard lock(rewardArgsMutex_);
  return mRewardEventArgs.rewarded;
}

Routine PlatformAdapter::WaitRewardAdSignal() {
  for (;;) {
    if (mRewardAdShowFailSignal.load(std::memory_order_acquire) > 0) {
      // Neither callback is called on this path; they stay stored until the next request replaces
      // them.
      StopAllRoutines();
      co_return;
    }
    // The reward first: the close is stored before it (see onRewardAdCloseHandler).
    const bool decided = mRewardAdRewardSignal.load(std::memory_order_acquire) > 0;
    // The two stores are separate, so a frame can see the close without the reward. The close
    // callback then runs alone, and the loop goes on for the reward.
    const bool closed = mRewardAdCloseSignal.load(std::memory_order_acquire) > 0;
    // Each callback is taken out before it runs, so one that makes a new request keeps the new
    // request's callbacks.
    if (closed && mRewardAdCloseCallback) {
      AdCallback callback = std::exchange(mRewardAdCloseCallback, nullptr);
      callback(EventArgs{});
    }
    // The decision is tested before RewardEarned, because until then the stored arguments may be
    // an earlier ad's. An ad closed without the reward skips this block and ends the wait below.
    if (decided && RewardEarned() && mRewardAdRewardCallback) {
      AdCallback callback = std::exchange(mRewardAdRewardCallback, nullptr);
      callback(EventArgs{});
    }
    if (closed && decided) {
      co_return;
    }
    co_await NextFrame();
  }
}

void RequestRewardedAd(std::function<void()> onRewarded) {
  PlatformAdapter* adapter = PlatformAdapter::Instance();
  if (adapter == nullptr) {
    Log("RequestRewardedAd: the ad adapter has not started");
    return;
  }
  adapter->ShowRewardAd(
      [onRewarded = std::move(onRewarded)](const EventArgs&) {
        // The wrapping lambda is not empty even when onRewarded is, so the routine calls it and
        // the test has to be here.
        if (onRewarded) {
          onRewarded();
        }
      },
      nullptr);
}

}  // namespace crease
