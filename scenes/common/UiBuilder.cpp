#include "scenes/common/UiBuilder.h"

namespace crease::ui {

GameObject* Node(Engine& engine, GameObject* parent, std::string name, const Layout& layout) {
  GameObject* o = engine.CreateObject(std::move(name), parent);
  auto* rt = o->AddComponent<RectTransform>();
  rt->anchorMin = layout.anchorMin;
  rt->anchorMax = layout.anchorMax;
  rt->anchoredPosition = layout.position;
  rt->sizeDelta = layout.size;
  rt->pivot = layout.pivot;
  return o;
}

Image* MakeImage(Engine& engine, GameObject* parent, std::string name, const Layout& layout, Color color,
                 const Sprite* sprite) {
  auto* image = Node(engine, parent, std::move(name), layout)->AddComponent<Image>();
  image->color = color;
  image->sprite = sprite;
  return image;
}

Text* MakeText(Engine& engine, GameObject* parent, std::string name, const Layout& layout, std::string text,
               int fontSize, TextAnchor alignment, Color color) {
  auto* t = Node(engine, parent, std::move(name), layout)->AddComponent<Text>();
  t->text = std::move(text);
  t->fontSize = fontSize;
  t->alignment = alignment;
  t->color = color;
  return t;
}

Button* MakeButton(Engine& engine, GameObject* parent, std::string name, const Layout& layout,
                   std::string label, Color color, int fontSize) {
  Image* image = MakeImage(engine, parent, std::move(name), layout, color);
  image->cornerRadius = 18;
  auto* button = image->gameObject()->AddComponent<Button>();
  button->targetGraphic = image;
  MakeText(engine, image->gameObject(), "Text", Layout::Fill(), std::move(label), fontSize);
  return button;
}

}  // namespace crease::ui
