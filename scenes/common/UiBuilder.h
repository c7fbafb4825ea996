// Helpers that scene builders use to lay out UI objects on the 1920x1080 canvas. Every object is
// named after the field that refers to it, so driver paths say what they are.
#pragma once

#include <string>

#include "engine/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace crease::ui {

// The house colours, so every screen reads as one game.
namespace palette {
constexpr Color kBackground = Color::Rgb(14, 44, 30);
constexpr Color kPanel = Color::Rgb(22, 66, 46, 235);
constexpr Color kAccent = Color::Rgb(255, 196, 37);
constexpr Color kButton = Color::Rgb(33, 150, 83);
constexpr Color kText = Color::Rgb(248, 248, 240);
constexpr Color kMuted = Color::Rgb(170, 200, 180);
}  // namespace palette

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

// An empty UI object (a group or panel root) with its rectangle.
GameObject* Node(Engine& engine, GameObject* parent, std::string name, const Layout& layout);
Image* MakeImage(Engine& engine, GameObject* parent, std::string name, const Layout& layout, Color color,
                 const Sprite* sprite = nullptr);
Text* MakeText(Engine& engine, GameObject* parent, std::string name, const Layout& layout, std::string text,
               int fontSize = 36, TextAnchor alignment = TextAnchor::MiddleCenter,
               Color color = palette::kText);
// A button: an image that takes the hits, with a label child named "Text".
Button* MakeButton(Engine& engine, GameObject* parent, std::string name, const Layout& layout,
                   std::string label, Color color = palette::kButton, int fontSize = 36);

}  // namespace crease::ui
