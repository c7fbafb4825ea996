/*
 * Gives each button image that is set the selected or unselected sprite by its index.
 */
#include "game/frontend/ImageToggle.h"

namespace crease {

void ImageToggle::Select(int index) {
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (buttons[i] != nullptr) {
      buttons[i]->sprite = static_cast<int>(i) == index ? selectedSprite : unselectedSprite;
    }
  }
}

}  // namespace crease
