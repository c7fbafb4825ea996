// UI elements. They hold no pixels: the renderer draws them from these fields.
#pragma once

#include <algorithm>
#include <string>

#include "engine/Component.h"
#include "engine/Slot.h"
#include "engine/ui/Color.h"
#include "engine/ui/Sprite.h"

namespace crease {

// Anything drawn that may take pointer hits.
class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
};

class Image : public Graphic {
 public:
  enum class FillMethod { None, Horizontal, Vertical, Radial360 };

  const Sprite* sprite = nullptr;
  const Sprite* portraitSprite = nullptr;  // drawn instead on a portrait canvas, when set
  FillMethod fillMethod = FillMethod::None;
  float cornerRadius = 0;  // a drawing hint for rounded panels, in canvas units

  // The sprite drawn on the engine's canvas as it is now.
  const Sprite* shownSprite() const;

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float value) {
    // NaN reads as empty; anything else is held to 0..1.
    fillAmount_ = value > 0 ? std::min(value, 1.0f) : 0.0f;
  }

 private:
  float fillAmount_ = 1;
};

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }
  std::string text;
  int fontSize = 36;
  bool bold = false;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  // A name's label: kept on one line, drawn smaller if it must, and cut with an ellipsis ("…")
  // where even the smallest size is too wide, so a cut always shows.
  bool singleLine = false;
};

// Highlight drawn around a graphic (the selected team, the chosen item).
class Outline : public Component {
 public:
  Color effectColor = Color::Black();
  float effectDistance = 4;
};

class Button : public Component {
 public:
  bool interactable = true;
  Event<> onClick;
  Image* targetGraphic = nullptr;  // the picture that shows the button's state

  // Held down by the pointer and not yet released; the renderer shows the pressed look.
  bool pressed() const { return pressed_; }
  // A hidden or disabled button lets go, so it does not come back pressed.
  void OnDisable() override { pressed_ = false; }

 private:
  friend class UiInput;
  bool pressed_ = false;
};

class InputField : public Component {
 public:
  int characterLimit = 0;  // 0: no limit
  Text* textComponent = nullptr;
  Text* placeholder = nullptr;
  Event<std::string> onValueChanged;
  Event<std::string> onEndEdit;

  const std::string& text() const { return text_; }
  // Sets the text, cut at the character limit (counted in characters after any leading blanks;
  // bytes that are not UTF-8 are dropped).
  void SetText(std::string value);
  bool focused = false;  // typed text goes here; set by the pointer input
  // A hidden field loses focus, so typing does not reach what the user cannot see.
  void OnDisable() override { focused = false; }

 private:
  std::string text_;
};

}  // namespace crease
