/*
 * Plays the scripted balls one tap at a time: a tap locks the die, a routine tumbles both dice,
 * settles them on the scripted faces and sends the bowler off. The die comes back after a delay
 * or, when waitForTheShot is set, once both the delay and the shot are over. A missing script
 * entry skips to the next scene.
 */
#include "game/tutorial/TutorialController.h"

#include "engine/Engine.h"
#include "engine/Facades.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/anim/Tween.h"
#include "game/hub/EventSystem.h"

namespace crease {

namespace {
// 21 tumbles of 0.05 s make about 1.05 s of rolling before the dice settle.
constexpr int kTumbles = 21;
constexpr double kTumbleWait = 0.05;
constexpr double kButtonBack = 3;
constexpr double kWayOnDelay = 4;
// A ball never acted out to its end (no struck ball) gives the die back after this long.
constexpr double kStuckSeconds = 12;
}  // namespace

void TutorialController::DiceClicked() {
  if (ballsPlayed == kScriptedBalls) {
    SceneSwitch();
  } else {
    StartRoutine(RollTheDice());
  }
  SetButtonLive(false);
}

Routine TutorialController::RollTheDice() {
  const int g = ballsPlayed;
  if (script == nullptr || g < 0 || static_cast<std::size_t>(g) >= script->tutorials.size()) {
    Log("Tutorial: no scripted ball ", g, "; on to the next scene");
    SceneSwitch();
    co_return;
  }
  // A copy: the script cannot change under the routine, but the routine outlives this frame.
  const Tutorial step = script->tutorials[static_cast<std::size_t>(g)];
  if (GuideText != nullptr) {
    GuideText->text = step.guideText;
  }
  for (int i = 0; i < kTumbles; ++i) {
    const int s = Random::Range(1, 5);
    ShowFace(DiceImageSprite, s);
    ShowFace(AIDiceSprite, s);
    co_await WaitSeconds(kTumbleWait);
  }
  // Faces count from 1 and sprites from 0, so face 6 shows entry 5.
  ShowFace(DiceImageSprite, step.userFace - 1);
  ShowFace(AIDiceSprite, step.computerFace - 1);
  computerFace = step.computerFace;
  userFace = step.userFace;
  // The bowler sets off once the dice have settled and the outcome is stored.
  EventSystem::BallOutcome = step.BatsmenState;
  if (waitForTheShot) {
    // Set before the bowler is told to start, so that a BallActedOut arriving during the Raise is
    // not overwritten.
    ballInPlay_ = true;
    ballStartUs_ = Time::nowUs();
  }
  if (!EventSystem::BowlerFunc.empty()) {
    EventSystem::BowlerFunc.Raise(step.bowler);
  }
  ballsPlayed = g + 1;
  // The third ball does not schedule RestoreButton; it raises ButtonsChanged after its own delay
  // instead.
  if (ballsPlayed == kScriptedBalls) {
    co_await WaitSeconds(kWayOnDelay);
    ButtonsChanged.Invoke();
  } else {
    Invoke("ButtonReverse", kButtonBack, [this] { RestoreButton(); });
  }
}

void TutorialController::RestoreButton() {
  // The later of the two events frees the die. If the shot ends at 5 s, the 3 s call only notes
  // that it is waiting and BallActedOut frees the die; if it ends at 2 s, this call does.
  if (ballInPlay_) {
    reverseWaiting_ = true;
    return;
  }
  SetButtonLive(true);
}

void TutorialController::BallActedOut() {
  ballInPlay_ = false;
  if (reverseWaiting_) {
    reverseWaiting_ = false;
    SetButtonLive(true);
  }
}

void TutorialController::Update() {
  if (ballInPlay_ &&
      Time::nowUs() - ballStartUs_ > static_cast<std::int64_t>(kStuckSeconds * kMicrosPerSecond)) {
    Log("Tutorial: the ball was never acted out to its end; the die comes back");
    BallActedOut();
  }
}

void TutorialController::SceneSwitch() {
  // Relies on the scene order: the scene after the tutorial must have the next index.
  SceneManager::LoadScene(SceneManager::ActiveSceneIndex() + 1);
}

void TutorialController::ShowFace(Image* die, int entry) const {
  if (die != nullptr && entry >= 0 && static_cast<std::size_t>(entry) < diceSides.size()) {
    die->sprite = diceSides[static_cast<std::size_t>(entry)];
  }
}

void TutorialController::SetButtonLive(bool live) {
  if (diceButton == nullptr) {
    return;
  }
  diceButton->interactable = live;
  // The looping tween runs only while the button can be tapped, so its motion signals that.
  if (auto* pulse = diceButton->gameObject()->GetComponent<Tween>()) {
    if (live) {
      pulse->Play();
    } else {
      pulse->Pause();
    }
  }
}

}  // namespace crease
