/*
 * Queues posted notices and shows the front one until its time is up or it is dismissed.
 * NoticeHold components register themselves while enabled, and Update asks them each frame whether
 * to hide the box.
 */
#include "game/frontend/NoticeToast.h"

#include <algorithm>

#include "engine/Facades.h"
#include "engine/GameObject.h"

namespace crease {

void NoticeToast::Update() {
  for (Notice& notice : TakeNotices()) {
    queue_.push_back(std::move(notice));
  }
  // showing_ and shownFor_ are left alone here: a notice hidden after 3 of its 8 seconds gets the
  // other 5 later.
  if (NoticeHold::AnyHolds()) {
    Show(false);  // back when the ball is over, with the time it had left
    return;
  }
  if (!showing_ && !queue_.empty()) {
    if (label != nullptr) {
      label->text = queue_.front().text;
    }
    showing_ = true;
    shownFor_ = 0;
  }
  Show(showing_);
  if (showing_ && (shownFor_ += Time::deltaTime()) >= kShownSeconds) {
    Dismiss();
  }
}

void NoticeToast::Dismiss() {
  // The notice on screen stays at the queue's front until now, so this removes that one and not a
  // waiting one.
  if (showing_ && !queue_.empty()) {
    queue_.pop_front();
  }
  showing_ = false;
  Show(false);
}

void NoticeToast::Show(bool shown) {
  if (box != nullptr && box->activeSelf() != shown) {
    box->SetActive(shown);
  }
}

std::vector<NoticeHold*>& NoticeHold::Active() {
  static std::vector<NoticeHold*> active;
  return active;
}

void NoticeHold::OnEnable() {
  Active().push_back(this);
}

void NoticeHold::OnDisable() {
  std::erase(Active(), this);
}

bool NoticeHold::AnyHolds() {
  // A hold whose whileTrue was not set counts as not holding; calling an empty std::function would
  // throw.
  return std::any_of(Active().begin(), Active().end(),
                     [](const NoticeHold* hold) { return hold->whileTrue && hold->whileTrue(); });
}

}  // namespace crease
