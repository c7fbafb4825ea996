// The advertising account settings and the local ad network's behaviour switches, as the settings
// file holds them under "ads". The defaults are the local network's own account, so the game has
// ads out of the box; a real account would put its values in the settings file. The app key is a
// credential: it is handed to the SDK and never written to a log.
#pragma once

#include <string>

#include "engine/json/Record.h"

namespace crease {

struct AdSettings {
  std::string appId = "heb91655ce20fe";                      // "h" and 13 lowercase hex digits
  std::string appKey = "7cc0f8811f7cfda5b15163370e91b9fea";  // 33 lowercase hex digits
  std::string rewardedPlacement = "n10d5dd3bb8616";          // "n" and 13 lowercase hex digits
  std::string interstitialPlacement = "n9b30e8bb1ffec";

  // The local ad network only.
  bool noFill = false;             // no ad ever loads
  bool failShow = false;           // every show fails: no ad screen, a show-failure event
  bool closeEarly = false;         // a rewarded ad closes itself halfway, without the reward
  double loadDelaySeconds = 3;     // from registration (or the last close) to a loaded ad
  double rewardedSeconds = 5;      // countdown before a rewarded ad can be closed with its reward
  double interstitialSeconds = 3;  // countdown before an interstitial can be closed
  bool userInEu = false;           // the location the network reports; in the EU it asks for consent

  // The interstitials' frequency cap, for any network: one at most every so many matches or so many
  // seconds of play, whichever is longer, counted from the run's start and then from the last one.
  int interstitialEveryMatches = 3;
  double interstitialEverySeconds = 300;

  CREASE_RECORD(AdSettings, appId, appKey, rewardedPlacement, interstitialPlacement, noFill, failShow,
                closeEarly, loadDelaySeconds, rewardedSeconds, interstitialSeconds, userInEu,
                interstitialEveryMatches, interstitialEverySeconds)
};

}  // namespace crease
