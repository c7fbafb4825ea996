// The local ad network's screen: the full-screen house ads (rewarded and interstitial) with their
// countdowns and close buttons, and the consent screen. It also pumps the network once a frame.
//
//   LocalAdNetwork/RewardedAd      AdTag, AdTitle, AdBody, AdCountdown, AdClose
//   LocalAdNetwork/InterstitialAd  the same
//   LocalAdNetwork/ConsentScreen   ConsentText, ConsentAccept, ConsentDecline
//
// A rewarded ad counts down ("Reward in 5" ... "Reward earned"); its close button appears when the
// countdown ends. An interstitial counts down ("Close in 3") and then offers its close button too.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/ui/Graphic.h"

namespace crease {

class LocalAdNetwork;

class LocalAdScreen : public Component {
 public:
  explicit LocalAdScreen(LocalAdNetwork* network) : network_(network) {}

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // `selfCloseAfterUs` < 0: the ad stays until the viewer closes it.
  void ShowRewarded(std::int64_t nowUs, std::int64_t lengthUs, std::int64_t selfCloseAfterUs);
  void ShowInterstitial(std::int64_t nowUs, std::int64_t lengthUs);
  void ShowConsent();
  void Unlink() { network_ = nullptr; }

 private:
  struct AdPanel {
    GameObject* root = nullptr;
    Text* body = nullptr;
    Text* countdown = nullptr;
    Button* close = nullptr;
    std::int64_t startUs = 0;
    std::int64_t lengthUs = 0;
    std::int64_t selfCloseAfterUs = -1;
    bool open = false;
    bool playedThrough = false;
  };

  void BuildAdPanel(AdPanel& panel, const char* name, bool rewarded);
  void Open(AdPanel& panel, std::int64_t nowUs, std::int64_t lengthUs);
  void Step(AdPanel& panel, bool rewarded, std::int64_t nowUs);
  void Close(AdPanel& panel, bool rewarded);
  void AnswerConsent(bool personalised);

  LocalAdNetwork* network_;
  AdPanel rewarded_;
  AdPanel interstitial_;
  GameObject* consent_ = nullptr;
  int nextHouseAd_ = 0;
};

}  // namespace crease
