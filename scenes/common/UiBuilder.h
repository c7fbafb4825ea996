// Helpers that scene builders use to lay out UI objects on the 1920x1080 canvas. Every object is
// named after the field that refers to it, so driver paths say what they are.
#pragma once

#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Palette.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace crease::ui {

// Sizes that keep panels alike. Scenes keep text at kSmallText or larger on the canvas: on a phone
// the canvas is about as tall as the screen, so that is the least a thumb-distance eye reads.
namespace style {
constexpr float kButtonRadius = 18;
constexpr float kCardRadius = 28;
constexpr float kRowRadius = 14;
constexpr float kHeaderHeight = 150;  // the dark strip along the top of every full panel
constexpr int kTitleText = 76;
constexpr int kBodyText = 40;
constexpr int kSmallText = 30;
}  // namespace style

struct Layout {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 position{};
  Vec2 size{100, 100};
  Vec2 pivot{0.5f, 0.5f};

  static Layout Fill() { return {{0, 0}, {1, 1}, {}, {}, {0.5f, 0.5f}}; }
  // A rectangle of `size` centred at `position` from the parent's centre.
  static Layout Centered(Vec2 position, Vec2 size) {
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, position, size, {0.5f, 0.5f}};
  }
};

// A rectangle of `size` anchored at one point of its parent, placed by `pivot` (the anchor itself
// when none is given).
inline Layout At(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot) {
  return {anchor, anchor, position, size, pivot};
}
inline Layout At(Vec2 anchor, Vec2 position, Vec2 size) {
  return At(anchor, position, size, anchor);
}
inline Layout Centered(Vec2 position, Vec2 size) {
  return Layout::Centered(position, size);
}
// The name of entry `index` of a field's objects: "perballtext_3".
inline std::string Indexed(std::string_view field, std::size_t index) {
  return std::string(field) + "_" + std::to_string(index);
}

// An empty UI object (a group or panel root) with its rectangle.
GameObject* Node(Engine& engine, GameObject* parent, std::string name, const Layout& layout);
Image* MakeImage(Engine& engine, GameObject* parent, std::string name, const Layout& layout, Color color,
                 const Sprite* sprite = nullptr);
Text* MakeText(Engine& engine, GameObject* parent, std::string name, const Layout& layout, std::string text,
               int fontSize = 36, TextAnchor alignment = TextAnchor::MiddleCenter,
               Color color = palette::kText);
// A button: an image that takes the hits, with a bold label child named "Text" (dark on gold).
Button* MakeButton(Engine& engine, GameObject* parent, std::string name, const Layout& layout,
                   std::string label, Color color = palette::kButton, int fontSize = 36);
// The label colour for a button of `color`.
Color LabelOn(Color color);

// The picture behind a full-screen panel: a floodlit gradient over mown stripes, with a dark strip
// along the top (and the bottom) and, for dialogs, a rounded card painted on it.
struct Backdrop {
  float header = style::kHeaderHeight;  // canvas units; 0 for none
  float footer = 0;
  Rect card{};                             // canvas units; none when empty
  bool overlay = false;                    // translucent around the card, so the stage shows through
  Vec2 size{kCanvasWidth, kCanvasHeight};  // the canvas it is painted for
};
const Sprite* BackdropSprite(const Backdrop& backdrop);
// Makes `image` (a full-screen panel root) show the backdrop.
void SetBackdrop(Image& image, const Backdrop& backdrop);
// A full-screen panel's root on its backdrop, named after its panel kind; hidden until shown. On a
// portrait canvas it keeps its landscape arrangement, fitted, unless it is given an upright one.
GameObject* PanelRoot(Engine& engine, GameObject* canvas, std::string name, const Backdrop& backdrop = {});
// What an upright fitted dialog keeps in view of its landscape frame: its card with a margin for
// the rim and shadow, and room for lines that run a little wider than a small card.
Rect DialogFocus(const Rect& card);

// The toss coin, gold with a raised rim, smooth at the size it is shown.
const Sprite* CoinSprite();

// A rounded card with a light rim that groups what lies over it; it takes no taps.
Image* MakeCard(Engine& engine, GameObject* parent, std::string name, const Layout& layout,
                Color color = palette::kCard);
// A panel's title: bold gold with a dark rim.
void StyleTitle(Text& title);

}  // namespace crease::ui
