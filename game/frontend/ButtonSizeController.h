// A press effect: while the pointer holds the button on this object, targetButton's rectangle
// takes the pressed size; on release it goes back to the size it had when this component started.
// Where the button has its own upright place, that shrinks in the same proportion.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/Graphic.h"

namespace crease {

class ButtonSizeController : public Component {
 public:
  Button* targetButton = nullptr;
  float Width = 0;
  float Height = 0;
  Vec2 originalSize{};

  void Start() override;
  // Follows the press of the button on this object.
  void Update() override;
  // A hidden button lets go: it must not come back pressed-looking.
  void OnDisable() override;

  void OnPointerDown();
  void OnPointerUp();

 private:
  bool held_ = false;
  Vec2 originalUprightSize_{};
};

}  // namespace crease
