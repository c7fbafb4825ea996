/*
 * Builds UI objects in layers: Box places a RectTransform, MakeImage and MakeText add a graphic to
 * a Box, and MakeButton combines an image with a FullScreen label. The helpers return what they
 * made, so a caller can go on setting it up.
 */
#include "ads/AdUi.h"

namespace crease::adui {

GameObject* FullScreen(Engine& engine, GameObject* parent, std::string name) {
  GameObject* o = engine.CreateObject(std::move(name), parent);
  o->AddComponent<RectTransform>()->Stretch();
  return o;
}

GameObject* Box(Engine& engine, GameObject* parent, std::string name, Vec2 position, Vec2 size) {
  GameObject* o = engine.CreateObject(std::move(name), parent);
  auto* rt = o->AddComponent<RectTransform>();
  rt->anchoredPosition = position;
  rt->sizeDelta = size;
  return o;
}

Image* MakeImage(Engine& engine, GameObject* parent, std::string name, Vec2 position, Vec2 size,
                 Color color) {
  auto* image = Box(engine, parent, std::move(name), position, size)->AddComponent<Image>();
  image->color = color;
  return image;
}

Text* MakeText(Engine& engine, GameObject* parent, std::string name, Vec2 position, Vec2 size,
               std::string text, int fontSize, Color color) {
  auto* t = Box(engine, parent, std::move(name), position, size)->AddComponent<Text>();
  t->text = std::move(text);
  t->fontSize = fontSize;
  t->color = color;
  return t;
}

Button* MakeButton(Engine& engine, GameObject* parent, std::string name, Vec2 position, Vec2 size,
                   std::string label, Color color) {
  // Image and Button share one object, so the given name, position and size belong to both, and
  // targetGraphic points at the image beside the button.
  Image* image = MakeImage(engine, parent, std::move(name), position, size, color);
  image->cornerRadius = 18;
  auto* button = image->gameObject()->AddComponent<Button>();
  button->targetGraphic = image;
  // The label stretches over the button and so needs no size of its own. Its font size is not set
  // here and stays at Text's default.
  auto* text = FullScreen(engine, image->gameObject(), "Text")->AddComponent<Text>();
  text->text = std::move(label);
  text->color = kText;
  return button;
}

}  // namespace crease::adui
