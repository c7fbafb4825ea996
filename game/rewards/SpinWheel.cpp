#include "game/rewards/SpinWheel.h"

#include "engine/audio/Audio.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "game/rewards/ChestReward.h"
#include "game/rewards/SpinPrize.h"

namespace crease {

namespace {
// 400 degrees a second: one full turn every 0.9 s.
constexpr std::int64_t kTurnUs = 900'000;
}  // namespace

void SpinWheel::Start() {
  spinDuration = static_cast<float>(Random::Range(5, 11));
  if (Spinner != nullptr) {
    rest_ = Spinner->localRotation;
  }
}

void SpinWheel::OnEnable() {
  // A spin cut off by leaving the panel paid nothing and started no wait: spin again.
  if (interrupted_ && button != nullptr) {
    button->gameObject()->SetActive(true);
  }
  interrupted_ = false;
  if (claimButton != nullptr) {
    claimButton->gameObject()->SetActive(ChestReward::Pending());
  }
}

void SpinWheel::OnDisable() {
  // Hiding the panel stops the routine; without this the wheel would turn for ever on return.
  if (isSpinning) {
    isSpinning = false;
    interrupted_ = true;
  }
}

void SpinWheel::StartSpinner() {
  if (isSpinning) {
    return;  // one spin at a time: a second one would stop the wheel early and pay twice
  }
  if (ChestReward::Pending()) {
    Log("SpinWheel: a prize waits to be collected; no spin");
    if (button != nullptr) {
      button->gameObject()->SetActive(true);
    }
    return;
  }
  PlayGeneratedSound("spin");
  StartRoutine(Spin());
}

Routine SpinWheel::Spin() {
  isSpinning = true;
  co_await WaitSeconds(spinDuration);
  isSpinning = false;
  if (button != nullptr) {
    button->gameObject()->SetActive(true);
  }
  const int segment = SegmentAt(TurnedDegrees(), segments);
  ChestReward::Award(segment);
  if (claimButton != nullptr) {
    claimButton->gameObject()->SetActive(true);
  }
  SpinEnded.Invoke(segment);
}

void SpinWheel::Update() {
  if (!isSpinning) {
    return;
  }
  turnedUs_ = (turnedUs_ + engine().deltaUs()) % kTurnUs;
  if (Spinner != nullptr) {
    Spinner->localRotation = rest_ * Quat::Euler(0, 0, static_cast<float>(-TurnedDegrees()));
  }
}

double SpinWheel::TurnedDegrees() const {
  return kDegreesPerSecond * static_cast<double>(turnedUs_) / 1e6;
}

void SpinWheel::ClaimReward() {
  LogDebug("Its called");
  if (ChestRewardPanel == nullptr) {
    return;
  }
  if (claimButton != nullptr) {
    claimButton->gameObject()->SetActive(false);  // the chest holds the prize now
  }
  ChestRewardPanel->SetActive(true);
}

}  // namespace crease
