/*
 * Passes button presses and the coin clip's closing event on to the current TossController, looked
 * up afresh at each step. Without a controller those steps do nothing.
 */
#include "game/season/TossHandler.h"

#include "game/season/TossController.h"

namespace crease {

void TossHandler::CallToss() {
  if (TossController* toss = TossController::Instance) {
    // The call is stored before the coin spins, as the result is later compared with it. Hiding
    // the buttons then prevents a second call during the spin.
    toss->userCall = calledSide;
  }
  ShowTossAnimation();
  HideCallButtons();
}

void TossHandler::ShowTossAnimation() {
  if (TossController* toss = TossController::Instance) {
    toss->ShowTossAnimation();
  }
}

void TossHandler::HideCallButtons() {
  if (TossController* toss = TossController::Instance; toss != nullptr && toss->HeadTail != nullptr) {
    toss->HeadTail->SetActive(false);
  }
}

void TossHandler::CoinAnimationEnded() {
  if (TossController* toss = TossController::Instance) {
    toss->CoinLanded();
  }
}

void TossHandler::DecideBatOrBowl() {
  if (tossData != nullptr) {
    // Written first because the controller reads the choice from its own tossData, which must
    // therefore point to the same object.
    tossData->userElect = userElect;
  }
  if (TossController* toss = TossController::Instance) {
    toss->DecideBatOrBowl();
  }
}

bool TossHandler::OnAnimationEvent(std::string_view function) {
  if (function == "Toss_Event") {
    CoinAnimationEnded();
    return true;
  }
  return false;
}

}  // namespace crease
