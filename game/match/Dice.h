// A stand-alone die: a tap on its own object rolls it, showing random faces on the object's
// picture, and the face it stops on is published in `finalSide`. Nothing in the match reads it.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace crease {

class Dice : public Component {
 public:
  std::vector<const Sprite*> diceSides;  // loaded from "DiceSides/" at start
  Image* rend = nullptr;                 // the picture of this die's own object
  static inline int finalSide = 0;       // face of the last finished roll; 0 before any

  void Start() override;
  // A tap on the die's own object.
  void OnMouseDown();
  Routine RollTheDice();
};

}  // namespace crease
