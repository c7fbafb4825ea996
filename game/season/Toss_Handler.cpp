/*
 * Forwards toss button presses and the coin's animation event to the shared Toss_Controller, whose
 * Instance is tested for null on each use, so without one those steps do nothing.
 */
#include "game/season/Toss_Handler.h"

#include "game/season/Toss_Controller.h"

namespace crease {

void Toss_Handler::Select_Toss_Coin() {
  if (Toss_Controller* toss = Toss_Controller::Instance) {
    // Stored before the animation starts, so the call is already in place whenever Toss_Event
    // arrives.
    toss->userchoice = _selecttoss;
  }
  show_TossAnim();
  disableHeadTail();
}

void Toss_Handler::show_TossAnim() {
  if (Toss_Controller* toss = Toss_Controller::Instance) {
    toss->Show_Toss_Anim();
  }
}

void Toss_Handler::disableHeadTail() {
  if (Toss_Controller* toss = Toss_Controller::Instance; toss != nullptr && toss->HeadTail != nullptr) {
    toss->HeadTail->SetActive(false);
  }
}

void Toss_Handler::Toss_Event() {
  if (Toss_Controller* toss = Toss_Controller::Instance) {
    toss->Toss_Tossed();
  }
}

void Toss_Handler::DecideBowlbat() {
  if (_tossdata != nullptr) {
    // Recorded first, so the controller's decision runs with the choice already stored.
    _tossdata->_userelect = _userelect;
  }
  if (Toss_Controller* toss = Toss_Controller::Instance) {
    toss->DecideBowlbat();
  }
}

bool Toss_Handler::OnAnimationEvent(std::string_view function) {
  if (function == "Toss_Event") {
    Toss_Event();
    return true;
  }
  return false;
}

}  // namespace crease
