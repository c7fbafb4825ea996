/*
 * Shows a label when BatsmenFunc reports a four, a six or a wicket, and hides it from Update once
 * kShowSeconds have passed. It listens only while enabled, and disabling it hides the label at
 * once.
 */
#include "game/presentation/MomentBanner.h"

#include "engine/Engine.h"
#include "engine/Facades.h"
#include "engine/GameObject.h"
#include "game/hub/EventSystem.h"

namespace crease {

const char* MomentText(BatsmanEnums outcome) {
  switch (outcome) {
    case BatsmanEnums::Four:
      return "FOUR!";
    case BatsmanEnums::Six:
      return "SIX!";
    case BatsmanEnums::Out:
      return "OUT!";
    default:
      // Empty rather than null, because Shot reads the first character without a null check.
      return "";
  }
}

void MomentBanner::OnEnable() {
  EventSystem::BatsmenFunc.Subscribe(this, &MomentBanner::Shot);
}

void MomentBanner::OnDisable() {
  EventSystem::BatsmenFunc.Unsubscribe(this, &MomentBanner::Shot);
  if (label != nullptr) {
    label->gameObject()->SetActive(false);
  }
}

void MomentBanner::Shot(BatsmanEnums outcome) {
  const char* text = MomentText(outcome);
  if (label == nullptr || *text == '\0') {
    return;
  }
  label->text = text;
  label->gameObject()->SetActive(true);
  // A second moment while the label is still up replaces the text and starts the full time again.
  shownAtUs_ = Time::nowUs();
  if (pop != nullptr) {
    pop->Restart();
  }
}

void MomentBanner::Update() {
  if (label != nullptr && label->gameObject()->activeSelf() &&
      Time::nowUs() - shownAtUs_ >= static_cast<std::int64_t>(kShowSeconds * kMicrosPerSecond)) {
    label->gameObject()->SetActive(false);
  }
}

}  // namespace crease
