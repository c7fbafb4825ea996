// Layout rectangle of a UI element on the 1920x1080 reference canvas (origin bottom-left, y up).
// Anchors are fractions of the parent's rectangle; position and size are in canvas units.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace crease {

constexpr float kCanvasWidth = 1920;
constexpr float kCanvasHeight = 1080;

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // x, y: bottom-left corner
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  Vec2 center() const { return {x + width / 2, y + height / 2}; }
};

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};   // pivot's offset from the anchor point
  Vec2 sizeDelta{100, 100};  // size beyond the anchors' span

  // Fills the parent: anchors at the corners, no offset.
  void Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    sizeDelta = {};
  }
  // The rectangle on the canvas, through the parents' rectangles (the canvas for a root).
  Rect CanvasRect() const;
};

}  // namespace crease
