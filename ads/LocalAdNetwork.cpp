/*
 * Runs each placement's cycle of load, show and reload across two threads. The main thread
 * registers placements, opens ads on the screen and, in Frame, starts the loads that are due.
 * Loads and rewarded-video events run as tasks posted to thread_, and a load reports its result
 * through the placement's atomics. Work that needs engine objects comes back through mainQueue_,
 * which Frame empties. A load needs a registered placement, and it succeeds only if Init has
 * accepted the account.
 */
#include "ads/LocalAdNetwork.h"

#include <algorithm>
#include <exception>

#include "ads/LocalAdScreen.h"
#include "engine/Log.h"

namespace crease {

namespace {
LocalAdNetwork* gRunning = nullptr;

// Clamps negative settings to 0. ShowRewarded relies on it: half of rewardedUs_ must not be
// negative, since a negative self-close time means the ad never closes itself.
std::int64_t Micros(double seconds) {
  return std::max<std::int64_t>(SecondsToMicros(seconds), 0);
}
}  // namespace

LocalAdNetwork::LocalAdNetwork(Engine& engine, const AdSettings& settings, Delivery delivery)
    : engine_(engine),
      loadDelayUs_(Micros(settings.loadDelaySeconds)),
      rewardedUs_(Micros(settings.rewardedSeconds)),
      interstitialUs_(Micros(settings.interstitialSeconds)),
      location_(settings.userInEu ? AdLocation::InEu : AdLocation::OutsideEu),
      fill_(!settings.noFill),
      failShow_(settings.failShow),
      closeEarly_(settings.closeEarly),
      thread_(delivery) {
  GameObject* root = engine_.CreateObject("LocalAdNetwork");
  engine_.DontDestroyOnLoad(root);
  screen_ = root->AddComponent<LocalAdScreen>(this);
  gRunning = this;
}

LocalAdNetwork::~LocalAdNetwork() {
  // A network created later may have taken over gRunning, and its entry must stay.
  if (gRunning == this) {
    gRunning = nullptr;
  }
  if (screen_ != nullptr) {
    // Unlinked first, so the screen holds no pointer to this network by the time its object is
    // destroyed.
    screen_->Unlink();
    engine_.Destroy(screen_->gameObject());
  }
  // thread_ goes first (declared last): no task runs once the members below it are gone.
}

LocalAdNetwork* LocalAdNetwork::Running() {
  return gRunning;
}

void LocalAdNetwork::Init(const std::string& appId, const std::string& appKey) {
  // Compares with the AdSettings defaults held in account_, not with the settings passed to the
  // constructor.
  accepted_ = appId == account_.appId && appKey == account_.appKey;
  if (!accepted_) {
    // Only the identifier: the key is a credential and stays out of the log.
    Log("ad network: app ", appId, " was refused (unknown app or wrong key); no ad will load");
    return;
  }
  DebugLog("ad network: initialised");
}

void LocalAdNetwork::SetChannel(const std::string& channel) {
  channel_ = channel;
}

void LocalAdNetwork::SetDebugLog(bool on) {
  debugLog_ = on;
}

void LocalAdNetwork::GetUserLocation(std::shared_ptr<AdUserLocationListener> listener) {
  if (!listener) {
    return;
  }
  // The task shares ownership of the listener, which therefore lives at least until the answer is
  // delivered or the task is dropped.
  thread_.Post(
      [listener = std::move(listener), location = location_] { listener->didGetUserLocation(location); });
}

AdConsentLevel LocalAdNetwork::GetConsentLevel() const {
  return consent_;
}

void LocalAdNetwork::ShowConsentScreen() {
  // May be called from the network's thread, so the screen is touched, and screen_ tested, only
  // once Frame runs this.
  ToMainThread([this] {
    if (screen_ != nullptr) {
      screen_->ShowConsent();
    }
  });
}

void LocalAdNetwork::SubscribeRewardedVideo(RewardedVideoEvent event, RewardedVideoHandler handler) {
  if (!handler) {
    return;
  }
  std::lock_guard lock(handlersMutex_);
  handlers_.emplace_back(event, std::move(handler));
}

void LocalAdNetwork::Register(Placement& placement, const std::string& accountId,
                              const std::vector<std::string>& ids, const char* kind) {
  for (const std::string& id : ids) {
    if (id != accountId) {
      Log("ad network: no ", kind, " placement ", id, " in this account; nothing loads for it");
      continue;
    }
    placement.id = id;
    // The first load is due one delay from now: registered at 10 s with a 3 s delay, it starts on
    // the first frame at or after 13 s.
    placement.nextLoadUs = engine_.nowUs() + loadDelayUs_;
  }
}

void LocalAdNetwork::AddAutoLoadRewardedPlacements(const std::vector<std::string>& placementIds) {
  Register(rewarded_, account_.rewardedPlacement, placementIds, "rewarded");
}

void LocalAdNetwork::AddAutoLoadInterstitialPlacements(const std::vector<std::string>& placementIds) {
  Register(interstitial_, account_.interstitialPlacement, placementIds, "interstitial");
}

bool LocalAdNetwork::IsRewardedReady(const std::string& placementId) const {
  return !rewarded_.id.empty() && placementId == rewarded_.id && rewarded_.ready;
}

void LocalAdNetwork::ShowRewarded(const std::string& placementId) {
  if (!IsRewardedReady(placementId) || screen_ == nullptr) {
    // Raised through the thread's queue, so the caller gets its failure as an event and not from
    // within this call.
    Raise(RewardedVideoEvent::ShowFailed, {placementId, "no rewarded ad is ready", false});
    return;
  }
  rewarded_.ready = false;  // an ad is shown once
  if (failShow_) {
    // No close will follow a failed show, so the reload is timed here; after a real show
    // OnRewardedClosed does it.
    rewarded_.nextLoadUs = engine_.nowUs() + loadDelayUs_;
    Raise(RewardedVideoEvent::ShowFailed, {placementId, "the rewarded ad could not be shown", false});
    return;
  }
  rewarded_.showing = true;
  // With closeEarly_ on, a 5 s ad closes itself after 2.5 s; -1 leaves closing to the viewer.
  screen_->ShowRewarded(engine_.nowUs(), rewardedUs_, closeEarly_ ? rewardedUs_ / 2 : -1);
  DebugLog("ad network: rewarded ad shown");
}

void LocalAdNetwork::ShowInterstitial(const std::string& placementId) {
  if (interstitial_.id.empty() || placementId != interstitial_.id || !interstitial_.ready ||
      screen_ == nullptr) {
    // Unlike a rewarded show, a failed interstitial raises no event and leaves only this log line.
    DebugLog("ad network: no interstitial ad is ready");
    return;
  }
  interstitial_.ready = false;
  if (failShow_) {
    interstitial_.nextLoadUs = engine_.nowUs() + loadDelayUs_;
    DebugLog("ad network: the interstitial ad could not be shown");
    return;
  }
  interstitial_.showing = true;
  screen_->ShowInterstitial(engine_.nowUs(), interstitialUs_);
}

void LocalAdNetwork::SetFill(bool on) {
  // Set before the ready flags are cleared, so a load that starts afterwards finds no fill. Tries
  // go on while it is off, each rewarded one raising LoadFailed.
  fill_ = on;
  if (!on) {
    rewarded_.ready = false;
    interstitial_.ready = false;
  }
}

void LocalAdNetwork::Frame(std::int64_t nowUs) {
  // Comes before the queue is emptied: under Held delivery, a consent screen requested by a task
  // in this Settle opens in the same frame.
  thread_.Settle();
  std::vector<std::function<void()>> work;
  {
    std::lock_guard lock(mainQueueMutex_);
    // Swapped out so that the functions run without the lock; one that calls ToMainThread then
    // cannot deadlock, and its work waits for the next frame.
    work.swap(mainQueue_);
  }
  for (auto& fn : work) {
    fn();
  }
  LoadIfDue(rewarded_, true, nowUs);
  LoadIfDue(interstitial_, false, nowUs);
}

void LocalAdNetwork::LoadIfDue(Placement& placement, bool rewarded, std::int64_t nowUs) {
  if (placement.id.empty() || placement.ready || placement.loading || placement.showing ||
      nowUs < placement.nextLoadUs) {
    return;
  }
  placement.loading = true;
  // With a 3 s delay, a try at 3 s that finds no fill is repeated at 6 s.
  placement.nextLoadUs = nowUs + loadDelayUs_;  // the next try, should this one find no fill
  // accepted_ and the id are plain main-thread data, so the task takes copies; fill_ is atomic and
  // is read when the task runs.
  thread_.Post([this, &placement, rewarded, accepted = accepted_, id = placement.id] {
    if (accepted && fill_) {
      placement.ready = true;
      DebugLog(rewarded ? "ad network: rewarded ad loaded" : "ad network: interstitial ad loaded");
    } else if (rewarded) {
      RaiseNow(RewardedVideoEvent::LoadFailed, {id, accepted ? "no fill" : "the app was refused", false});
    }
    // Cleared last: if it were cleared before ready is set, the main thread could see neither flag
    // and start a second load once due.
    placement.loading = false;
  });
}

void LocalAdNetwork::OnRewardedPlayedThrough() {
  Raise(RewardedVideoEvent::Rewarded, {rewarded_.id, {}, true});
}

void LocalAdNetwork::OnRewardedClosed(bool playedThrough) {
  // LoadIfDue skips a placement that is showing, so the next ad begins loading only a full delay
  // after the close.
  rewarded_.showing = false;
  rewarded_.nextLoadUs = engine_.nowUs() + loadDelayUs_;
  Raise(RewardedVideoEvent::Closed, {rewarded_.id, {}, playedThrough});
}

void LocalAdNetwork::OnInterstitialClosed() {
  interstitial_.showing = false;
  interstitial_.nextLoadUs = engine_.nowUs() + loadDelayUs_;
}

void LocalAdNetwork::OnConsentAnswered(bool personalised) {
  consent_ = personalised ? AdConsentLevel::Personalised : AdConsentLevel::NonPersonalised;
  DebugLog(personalised ? "ad network: consent given" : "ad network: consent refused");
}

void LocalAdNetwork::Raise(RewardedVideoEvent event, RewardedVideoArgs args) {
  thread_.Post([this, event, args = std::move(args)] { RaiseNow(event, args); });
}

void LocalAdNetwork::RaiseNow(RewardedVideoEvent event, const RewardedVideoArgs& args) {
  // Handlers are copied and called without the lock, so one may subscribe another without
  // deadlocking; the new one first hears the next event.
  std::vector<RewardedVideoHandler> targets;
  {
    std::lock_guard lock(handlersMutex_);
    for (const auto& [e, handler] : handlers_) {
      if (e == event) {
        targets.push_back(handler);
      }
    }
  }
  for (const auto& handler : targets) {
    // Caught per handler, so a throw neither stops the handlers after it nor keeps a failed load
    // from clearing its loading flag.
    try {
      handler(*this, args);
    } catch (const std::exception& e) {
      LogCaughtException("an ad network event handler", e.what());
    } catch (...) {
      LogCaughtException("an ad network event handler");
    }
  }
}

void LocalAdNetwork::ToMainThread(std::function<void()> fn) {
  std::lock_guard lock(mainQueueMutex_);
  mainQueue_.push_back(std::move(fn));
}

// Load tasks call this on the network's thread, which is why debugLog_ is atomic.
void LocalAdNetwork::DebugLog(const std::string& line) const {
  if (debugLog_) {
    Log(line);
  }
}

}  // namespace crease
