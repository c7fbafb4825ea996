#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Utf8.h"
#include "engine/ui/RectTransform.h"

namespace crease {

const Sprite* Image::shownSprite() const {
  if (portraitSprite != nullptr && IsPortrait(gameObject()->engine().canvasSize())) {
    return portraitSprite;
  }
  return sprite;
}

void InputField::SetText(std::string value) {
  if (characterLimit > 0) {
    // Characters, not bytes; leading blanks, which the game trims from what is typed, do not count
    // against the limit (though no more of them are kept than the limit).
    std::u32string characters = DecodeUtf8(value);
    const auto limit = static_cast<std::size_t>(characterLimit);
    std::size_t leading = 0;
    while (leading < characters.size() && IsInvisible(characters[leading])) {
      ++leading;
    }
    const std::size_t keptLeading = std::min(leading, limit);
    characters.erase(0, leading - keptLeading);
    if (characters.size() > keptLeading + limit) {
      characters.resize(keptLeading + limit);
    }
    value = EncodeUtf8(characters);
  }
  if (value == text_) {
    return;
  }
  text_ = std::move(value);
  if (textComponent != nullptr) {
    textComponent->text = text_;
  }
  onValueChanged.Invoke(text_);
}

}  // namespace crease
