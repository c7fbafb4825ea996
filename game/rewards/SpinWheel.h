// The spin wheel: the spin button turns the wheel at 400 degrees a second, clockwise, for a
// number of whole seconds drawn once when the component starts. When it stops, the wedge under
// the pointer is the prize: it waits in the store (ChestReward) and the claim button appears;
// ClaimReward opens the chest panel, which pays it. A prize not yet collected blocks the next spin,
// so none is overwritten.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Slot.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"

namespace crease {

class SpinWheel : public Component {
 public:
  static constexpr double kDegreesPerSecond = 400;

  bool isSpinning = false;
  float spinDuration = 0;  // seconds, a whole number from 5 to 11, drawn at Start
  Transform* Spinner = nullptr;
  Button* button = nullptr;  // shown again when a spin ends
  GameObject* ChestRewardPanel = nullptr;
  int segments = 8;               // equal wedges on the wheel, counter-clockwise from the pointer
  Button* claimButton = nullptr;  // shown while a prize waits to be collected
  Event<int> SpinEnded;           // the wedge the wheel stopped on, once per finished spin

  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

  void StartSpinner();
  void ClaimReward();
  void ClickReward() {}

  // Degrees the wheel has turned clockwise from where it rested at start, 0 to 360.
  double TurnedDegrees() const;

 private:
  Routine Spin();

  Quat rest_{};
  std::int64_t turnedUs_ = 0;  // time spent turning, modulo one full turn, so the angle is exact
  bool interrupted_ = false;   // a spin was cut off by hiding the panel
};

}  // namespace crease
