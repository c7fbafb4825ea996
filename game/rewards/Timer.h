// The reward timer: a claim locks its button for six hours of wall-clock time and shows the
// countdown; when the countdown reaches zero the button is usable again.
//
// The start of the wait is stored under "SavedStartTime" as an ISO 8601 UTC text, so neither a
// restart nor a change of the device's language can break or shorten a wait. A wait that ends
// removes the key, so the next claim waits six hours again. A stored start that does not read
// back is kept aside under "SavedStartTime.damaged" and the wait starts afresh.
#pragma once

#include <chrono>
#include <string>

#include "engine/Component.h"
#include "engine/ui/Graphic.h"
#include "game/hub/PrefKeys.h"
#include "game/rewards/WallClock.h"

namespace crease {

class Timer : public Component {
 public:
  static constexpr const char* kStartKey = prefkeys::kTimerStart;
  static constexpr const char* kSecondsKey = prefkeys::kTimerSeconds;

  WallTime startTime{};  // start of the current wait
  float timerDurations = 21600;
  Button* button = nullptr;             // the claim button the wait locks
  bool buttonInteractable = false;      // the interactable state ToggleButton gives the button
  bool timerRunning = false;            // a wait is running
  Text* timerText = nullptr;            // the countdown
  std::chrono::microseconds elapsed{};  // time since startTime, refreshed every frame of a wait
  const WallClock* clock = &DefaultWallClock();

  void Start() override;
  void Update() override;

  void RewardClaimed();
  void StartClaimTimer();
  void ToggleButton();
  void UpdateTimerText(std::chrono::microseconds remaining);

 private:
  void BeginWait(WallTime now);
  int savedSeconds_ = -1;  // the last value written under kSecondsKey
};

}  // namespace crease
