#include "game/frontend/ImageToggle.h"

namespace crease {

void ImageToggle::Selected_button(int pngvalue) {
  for (std::size_t i = 0; i < Buttons_png.size(); ++i) {
    if (Buttons_png[i] != nullptr) {
      Buttons_png[i]->sprite = static_cast<int>(i) == pngvalue ? Select_png : Unselected_png;
    }
  }
}

}  // namespace crease
