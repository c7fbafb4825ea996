// A stand-alone die on a button: `Roll` rolls it, swapping the button's picture, and the
// face it stops on is published in `finalSide` (separate from Dice's). Nothing in the match reads it.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace crease {

class DiceButton : public Component {
 public:
  std::vector<const Sprite*> faces;  // set by the scene
  static inline int finalSide = 0;   // face of the last finished roll; 0 before any
  Button* button = nullptr;          // the button whose picture shows the face

  void Start() override {}
  void Update() override {}
  void Roll();
  Routine RollTheDice();
};

}  // namespace crease
