#include "game/season/TossHandler.h"

#include "game/season/TossController.h"

namespace crease {

void TossHandler::Select_Toss_Coin() {
  if (TossController* toss = TossController::Instance) {
    toss->userchoice = _selecttoss;
  }
  show_TossAnim();
  disableHeadTail();
}

void TossHandler::show_TossAnim() {
  if (TossController* toss = TossController::Instance) {
    toss->Show_Toss_Anim();
  }
}

void TossHandler::disableHeadTail() {
  if (TossController* toss = TossController::Instance; toss != nullptr && toss->HeadTail != nullptr) {
    toss->HeadTail->SetActive(false);
  }
}

void TossHandler::Toss_Event() {
  if (TossController* toss = TossController::Instance) {
    toss->Toss_Tossed();
  }
}

void TossHandler::DecideBowlbat() {
  if (_tossdata != nullptr) {
    _tossdata->_userelect = _userelect;
  }
  if (TossController* toss = TossController::Instance) {
    toss->DecideBowlbat();
  }
}

bool TossHandler::OnAnimationEvent(std::string_view function) {
  if (function == "Toss_Event") {
    Toss_Event();
    return true;
  }
  return false;
}

}  // namespace crease
