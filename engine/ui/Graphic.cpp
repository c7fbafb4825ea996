#include "engine/ui/Graphic.h"

namespace crease {

void InputField::SetText(std::string value) {
  if (characterLimit > 0) {
    int count = 0;
    std::size_t cut = value.size();
    for (std::size_t i = 0; i < value.size(); ++i) {
      const auto byte = static_cast<unsigned char>(value[i]);
      if ((byte & 0xC0) != 0x80) {  // a code point starts here
        if (count == characterLimit) {
          cut = i;
          break;
        }
        ++count;
      }
    }
    value.resize(cut);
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
