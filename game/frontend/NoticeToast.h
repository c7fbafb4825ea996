// The small toast that tells the player what happened to their progress (a damaged save kept aside,
// a record replaced, saving failing and working again): the notices anyone posts, one at a time,
// each shown once for a few seconds or until tapped. It waits while a ball is in play, so it never
// covers one: a scene holds it back with a NoticeHold.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Notices.h"
#include "engine/ui/Graphic.h"

namespace crease {

class NoticeToast : public Component {
 public:
  static constexpr double kShownSeconds = 8;

  GameObject* box = nullptr;  // shown while a notice is up; a tap on it dismisses the notice
  Text* label = nullptr;      // the notice's text (the object "Notice")

  void Update() override;
  // The notice on screen goes; the next one, if any, follows.
  void Dismiss();
  bool showing() const { return showing_; }

 private:
  void Show(bool shown);

  std::deque<Notice> queue_;
  bool showing_ = false;
  double shownFor_ = 0;
};

// Holds every notice back while `whileTrue` says so and its object is active (the gameplay panel
// while a ball is in play).
class NoticeHold : public Component {
 public:
  std::function<bool()> whileTrue;

  void OnEnable() override;
  void OnDisable() override;
  static bool AnyHolds();

 private:
  static std::vector<NoticeHold*>& Active();
};

}  // namespace crease
