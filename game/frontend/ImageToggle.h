// A radio-style row of buttons: the selected one shows one sprite, the others another.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/ui/Graphic.h"

namespace crease {

class ImageToggle : public Component {
 public:
  std::vector<Image*> Buttons_png;
  const Sprite* Select_png = nullptr;
  const Sprite* Unselected_png = nullptr;

  // A number outside the row shows every button unselected.
  void Selected_button(int pngvalue);
};

}  // namespace crease
