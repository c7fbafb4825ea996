// A radio-style row of buttons: the selected one shows one sprite, the others another.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/ui/Graphic.h"

namespace crease {

class ImageToggle : public Component {
 public:
  std::vector<Image*> buttons;
  const Sprite* selectedSprite = nullptr;
  const Sprite* unselectedSprite = nullptr;

  // A number outside the row shows every button unselected.
  void Select(int index);
};

}  // namespace crease
