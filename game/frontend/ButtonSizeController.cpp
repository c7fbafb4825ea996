/*
 * Resizes targetButton while the button on this object is pressed. Start records the sizes to
 * return to, Update compares the press with held_ and acts only when it changes, and OnDisable
 * restores a size still held.
 */
#include "game/frontend/ButtonSizeController.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace crease {

namespace {
RectTransform* RectOf(const Button* button) {
  return button != nullptr ? button->gameObject()->GetComponent<RectTransform>() : nullptr;
}
}  // namespace

void ButtonSizeController::Start() {
  if (RectTransform* rect = RectOf(targetButton)) {
    originalSize = rect->sizeDelta;
    if (rect->portrait) {
      originalUprightSize_ = rect->portrait->sizeDelta;
    }
  }
}

void ButtonSizeController::Update() {
  // The button watched here need not be targetButton, the one resized.
  const Button* own = gameObject()->GetComponent<Button>();
  const bool pressed = own != nullptr && own->pressed();
  if (pressed && !held_) {
    OnPointerDown();
  } else if (!pressed && held_) {
    OnPointerUp();
  }
}

void ButtonSizeController::OnDisable() {
  if (held_) {
    OnPointerUp();
  }
}

void ButtonSizeController::OnPointerDown() {
  held_ = true;
  if (RectTransform* rect = RectOf(targetButton)) {
    rect->sizeDelta = {Width, Height};
    // With originalSize.x 100, Width 90 and an upright width of 200, the upright width becomes
    // 180. A zero original side would be a division by zero, so the upright size is then left
    // alone.
    if (rect->portrait && originalSize.x != 0 && originalSize.y != 0) {
      rect->portrait->sizeDelta = {originalUprightSize_.x * Width / originalSize.x,
                                   originalUprightSize_.y * Height / originalSize.y};
    }
  }
}

void ButtonSizeController::OnPointerUp() {
  held_ = false;
  if (RectTransform* rect = RectOf(targetButton)) {
    rect->sizeDelta = originalSize;
    if (rect->portrait) {
      rect->portrait->sizeDelta = originalUprightSize_;
    }
  }
}

}  // namespace crease
