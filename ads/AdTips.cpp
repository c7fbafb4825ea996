/*
 * Shows one message at a time through a timed routine, with the component last awakened reachable
 * through Instance.
 */
#include "ads/AdTips.h"

#include "engine/GameObject.h"

namespace crease {

namespace {
constexpr double kMessageSeconds = 2;
}

void AdTips::Awake() {
  Instance = this;
}

void AdTips::OnDestroy() {
  if (Instance == this) {
    Instance = nullptr;
  }
}

void AdTips::ShowMessage(std::string content) {
  // Stopping the old routine cancels its pending hide: messages at 0 s and 1.5 s keep the box up
  // until 3.5 s, not 2 s.
  StopAllRoutines();
  StartRoutine(ShowFor(std::move(content)));
}

Routine AdTips::ShowFor(std::string content) {
  if (tipsNode != nullptr) {
    tipsNode->SetActive(true);
  }
  if (txtMessage != nullptr) {
    txtMessage->text = std::move(content);
  }
  co_await WaitSeconds(kMessageSeconds);
  if (tipsNode != nullptr) {
    tipsNode->SetActive(false);
  }
}

}  // namespace crease
