/*
 * Runs the house ads and the consent question as hidden full-screen panels that are built once and
 * then switched on and off. The show calls open a panel, and each frame's update lets the network
 * run and then steps both panels against the same clock reading. A panel ends through one closing
 * path, whether by its button or by its own timer, and that path reports the outcome to the
 * network. The network link may be cut from either side, so it is checked before every use, and
 * the panels go on working without it.
 */
#include "ads/LocalAdScreen.h"

#include <array>
#include <string>

#include "ads/AdUi.h"
#include "ads/LocalAdNetwork.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace crease {

namespace {
// The house ads: Crease's own modes, shown in turn.
constexpr std::array<const char*, 3> kHouseAds = {
    "League season: meet every team once, then play the final for the trophy.",
    "Quick play: the same season, short matches, one tap a ball.",
    "Spin the wheel every six hours and dress your bat and ball from the shop.",
};

// Rounds up, so the countdown shows 5 with 4.2 s left and 4 with exactly 4 s left. The caller
// passes only a positive remainder, so 0 is not shown.
int WholeSecondsLeft(std::int64_t leftUs) {
  return static_cast<int>((leftUs + kMicrosPerSecond - 1) / kMicrosPerSecond);
}
}  // namespace

void LocalAdScreen::Awake() {
  Engine& e = engine();
  // A RectTransform already on the object keeps its own layout; only a newly added one is
  // stretched.
  if (gameObject()->GetComponent<RectTransform>() == nullptr) {
    gameObject()->AddComponent<RectTransform>()->Stretch();
  }
  BuildAdPanel(rewarded_, "RewardedAd", true);
  BuildAdPanel(interstitial_, "InterstitialAd", false);

  consent_ = adui::FullScreen(e, gameObject(), "ConsentScreen");
  consent_->AddComponent<Image>()->color = adui::kShade;
  GameObject* card =
      adui::MakeImage(e, consent_, "ConsentCard", {0, 0}, {1100, 560}, adui::kCard)->gameObject();
  adui::MakeText(e, card, "ConsentText", {0, 110}, {1000, 260},
                 "Crease shows ads to keep the game free. May ads be chosen for you?", 44);
  adui::MakeButton(e, card, "ConsentAccept", {-230, -170}, {380, 110}, "Yes, choose for me")
      ->onClick.AddListener([this] { AnswerConsent(true); });
  adui::MakeButton(e, card, "ConsentDecline", {230, -170}, {380, 110}, "No, thanks")
      ->onClick.AddListener([this] { AnswerConsent(false); });
  consent_->SetActive(false);
}

void LocalAdScreen::BuildAdPanel(AdPanel& panel, const char* name, bool rewarded) {
  Engine& e = engine();
  panel.root = adui::FullScreen(e, gameObject(), name);
  panel.root->AddComponent<Image>()->color = adui::kShade;
  adui::MakeText(e, panel.root, "AdTag", {-760, 470}, {360, 70}, "House ad", 30, adui::kAccent);
  adui::MakeText(e, panel.root, "AdTitle", {0, 240}, {1400, 200}, "CREASE", 160, adui::kAccent)->bold = true;
  panel.body = adui::MakeText(e, panel.root, "AdBody", {0, 20}, {1500, 200}, kHouseAds[0], 50);
  panel.countdown = adui::MakeText(e, panel.root, "AdCountdown", {0, -200}, {900, 90}, "", 48);
  panel.close = adui::MakeButton(e, panel.root, "AdClose", {780, 440}, {240, 100}, "Close");
  // The reference to the panel stays valid because both panels are members of this component, not
  // locals of the caller.
  panel.close->onClick.AddListener([this, &panel, rewarded] { Close(panel, rewarded); });
  panel.root->SetActive(false);
}

void LocalAdScreen::Update() {
  const std::int64_t now = engine().nowUs();
  if (network_ != nullptr) {
    network_->Frame(now);
  }
  Step(rewarded_, true, now);
  Step(interstitial_, false, now);
}

void LocalAdScreen::OnDestroy() {
  if (network_ != nullptr) {
    network_->OnScreenGone();
    // Clearing the link here means a later close or consent answer ends without calling the
    // network.
    network_ = nullptr;
  }
}

// Resets one panel for a new showing. The self-close time is not touched here, so each caller has
// to set it before the first step.
void LocalAdScreen::Open(AdPanel& panel, std::int64_t nowUs, std::int64_t lengthUs) {
  panel.startUs = nowUs;
  panel.lengthUs = lengthUs;
  panel.open = true;
  panel.playedThrough = false;
  panel.body->text = kHouseAds[static_cast<std::size_t>(nextHouseAd_)];
  // Both kinds of ad share this index, so the texts go 0, 1, 2, 0 across them: an interstitial
  // after a rewarded ad shows the next text, not the same one again.
  nextHouseAd_ = (nextHouseAd_ + 1) % static_cast<int>(kHouseAds.size());
  panel.close->gameObject()->SetActive(false);
  panel.root->SetActive(true);
}

void LocalAdScreen::ShowRewarded(std::int64_t nowUs, std::int64_t lengthUs, std::int64_t selfCloseAfterUs) {
  Open(rewarded_, nowUs, lengthUs);
  rewarded_.selfCloseAfterUs = selfCloseAfterUs;
  // Stepping at once replaces the countdown text left from the last showing, such as "Reward
  // earned", without waiting for the next update. A length of zero also completes here.
  Step(rewarded_, true, nowUs);
}

void LocalAdScreen::ShowInterstitial(std::int64_t nowUs, std::int64_t lengthUs) {
  Open(interstitial_, nowUs, lengthUs);
  interstitial_.selfCloseAfterUs = -1;
  Step(interstitial_, false, nowUs);
}

void LocalAdScreen::ShowConsent() {
  consent_->SetActive(true);
}

// Moves one open panel along. After the countdown has ended it returns early, so the
// played-through report goes out once per opening and the self-close timer no longer applies; from
// then on the close button ends the ad.
void LocalAdScreen::Step(AdPanel& panel, bool rewarded, std::int64_t nowUs) {
  if (!panel.open || panel.playedThrough) {
    return;
  }
  const std::int64_t elapsed = nowUs - panel.startUs;
  // Tested before the length, so a self-close time no longer than the ad ends it unrewarded. With
  // a 5 s ad and a self-close of 2 s, the step at 2 s closes the panel while playedThrough is
  // still false.
  if (panel.selfCloseAfterUs >= 0 && elapsed >= panel.selfCloseAfterUs) {
    Close(panel, rewarded);
    return;
  }
  if (elapsed < panel.lengthUs) {
    const std::string left = std::to_string(WholeSecondsLeft(panel.lengthUs - elapsed));
    panel.countdown->text = (rewarded ? "Reward in " : "Close in ") + left;
    return;
  }
  panel.playedThrough = true;
  panel.countdown->text = rewarded ? "Reward earned" : "";
  panel.close->gameObject()->SetActive(true);
  if (rewarded && network_ != nullptr) {
    network_->OnRewardedPlayedThrough();
  }
}

void LocalAdScreen::Close(AdPanel& panel, bool rewarded) {
  if (!panel.open) {
    return;
  }
  // The panel is marked closed and hidden before the network hears of it, so a repeated close
  // returns at the check above and reports nothing twice.
  panel.open = false;
  panel.root->SetActive(false);
  if (network_ == nullptr) {
    return;
  }
  if (rewarded) {
    network_->OnRewardedClosed(panel.playedThrough);
  } else {
    network_->OnInterstitialClosed();
  }
}

void LocalAdScreen::AnswerConsent(bool personalised) {
  consent_->SetActive(false);
  if (network_ != nullptr) {
    network_->OnConsentAnswered(personalised);
  }
}

}  // namespace crease
