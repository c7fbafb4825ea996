/*
 * Runs one toss as a chain of timed steps, from the reset panel to the stored choice. The coin's
 * landing draws the side, a delay later it is compared with the user's call, and then either the
 * user's button or a timed computer choice stores "elect". Both branches end in Condition, which
 * announces the decision. The call must be set before the result is compared, and the user's
 * choice must be in tossData before DecideBatOrBowl runs.
 */
#include "game/season/TossController.h"

#include <string>
#include <utility>

#include "engine/Facades.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/audio/Audio.h"
#include "game/hub/EventSystem.h"
#include "game/hub/PrefKeys.h"
#include "game/hub/Scenes.h"

namespace crease {

namespace {
// In seconds, and they add up on a lost toss: 3 + 3 + 4 = 10 s from the coin's landing to the
// decision being announced.
constexpr double kResultDelay = 3;
constexpr double kComputerChoiceDelay = 3;
constexpr double kLeaveAfterComputerChoice = 4;

void Show(GameObject* o, bool shown) {
  if (o != nullptr) {
    o->SetActive(shown);
  }
}
void Say(Text* label, std::string text) {
  if (label != nullptr) {
    label->text = std::move(text);
  }
}

// The side the toss is against: the next opponent of the current season.
std::string Opponent(const GameData* season) {
  if (season == nullptr) {
    return "Your opponent";
  }
  const int at = season->vsiteration;
  // The sign is tested before the cast, so a negative index is not turned into a huge unsigned
  // one. An empty name also falls through to the general wording.
  if (at >= 0 && static_cast<std::size_t>(at) < season->vsteams.size() &&
      !season->vsteams[static_cast<std::size_t>(at)].empty()) {
    return season->vsteams[static_cast<std::size_t>(at)];
  }
  return "Your opponent";
}
}  // namespace

TossController::~TossController() {
  // A controller created later has taken Instance over, and destroying the older one must not
  // clear it.
  if (Instance == this) {
    Instance = nullptr;
  }
}

void TossController::OnEnable() {
  Show(HeadTail, true);
  Show(TossWon, false);
  Say(statusText, "");
  // The coin of the last toss would otherwise still lie on the panel, or spin in the next one.
  Show(HeadPng, false);
  Show(TailPng, false);
}

void TossController::ShowTossAnimation() {
  Show(CoinAnim, true);
  PlayGeneratedSound("coin");
  if (coinAnimator != nullptr) {
    // CoinLanded leaves the animator disabled, so each toss has to enable it again.
    coinAnimator->SetEnabled(true);
    coinAnimator->Rebind();
  }
}

void TossController::CoinLanded() {
  if (coinAnimator != nullptr) {
    coinAnimator->SetEnabled(false);
  }
  // An odd draw is tail and an even one head: 7 gives tail, 12 gives head. The side is fixed here,
  // though the verdict waits for the delay.
  if (Random::Range(0, 49) % 2 == 1) {
    Show(TailPng, true);
    TossResult = TossType::Tail;
  } else {
    Show(HeadPng, true);
    TossResult = TossType::Head;
  }
  Invoke("TossedWait", kResultDelay, [this] { TossedWait(); });
}

void TossController::TossedWait() {
  HideTossAnimation();
  ShowTossResult();
}

void TossController::HideTossAnimation() {
  Show(CoinAnim, false);
}

void TossController::ShowTossResult() {
  TossData* data = tossData;
  // TossResult is Head or Tail after a landing, so a call left at none counts as lost. The won
  // branch sets no timer: the chain rests until a choice button is pressed.
  if (TossResult == userCall) {
    if (data != nullptr) {
      data->tossStatus = TossStatus::YouWon;
    }
    Show(TossWon, true);
    Say(statusText, "YOU WON THE TOSS");
  } else {
    if (data != nullptr) {
      data->tossStatus = TossStatus::YouLost;
    }
    Say(statusText, "YOU LOST THE TOSS");
    Invoke("AIDecideBowlBat", kComputerChoiceDelay, [this] { ComputerDecidesBatOrBowl(); });
  }
}

void TossController::DecideBatOrBowl() {
  Say(statusText, "");
  // Anything but Bat, including no tossData or a choice still at none, is stored as bowling.
  if (tossData == nullptr || tossData->userElect != UserElect::Bat) {
    PlayerPrefs::SetInt(prefkeys::kElect, 2);
    Say(statusText, "You chose to bowl first");
  } else {
    PlayerPrefs::SetInt(prefkeys::kElect, 1);
    Say(statusText, "You chose to bat first");
  }
  Condition();
}

void TossController::ComputerDecidesBatOrBowl() {
  // The opponent won the toss and chooses; the message says what it chose and what that leaves
  // the user's team to do.
  if (Random::Range(0, 49) % 2 == 1) {
    // The stored number is the user's side, the reverse of the computer's own choice: a draw of 7
    // means it bowls, so 1 is stored.
    PlayerPrefs::SetInt(prefkeys::kElect, 1);
    Say(statusText, Opponent(season) + " chose to bowl: you bat first");
  } else {
    PlayerPrefs::SetInt(prefkeys::kElect, 2);
    Say(statusText, Opponent(season) + " chose to bat: you bowl first");
  }
  Invoke("Condition", kLeaveAfterComputerChoice, [this] { Condition(); });
}

void TossController::Condition() {
  if (SceneManager::ActiveSceneIndex() != kMenuScene && !EventSystem::PanelRequests.empty()) {
    EventSystem::PanelRequests.Raise(Panels::Pointtable);
  }
  if (Decided.listenerCount() == 0) {
    Log("TossController: nothing follows the toss in this scene");
    return;
  }
  Decided.Invoke();
}

}  // namespace crease
