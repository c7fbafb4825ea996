// Layout rectangle of a UI element on the reference canvas (origin bottom-left, y up). Anchors
// are fractions of the parent's rectangle; position and size are in canvas units.
//
// The canvas is 1920x1080 on a landscape (or square) screen. On a portrait screen it is 1080 wide
// and as tall as the screen's shape makes it (at least 1920), so the UI keeps its size on a phone
// held upright. There an element is placed by its portrait placement when it has one; an element
// laid out only for landscape (a root without a portrait placement, or one marked
// fitsLandscape) keeps its landscape arrangement on a 1920x1080 frame scaled down uniformly to fit
// its parent, centred, so nothing in it moves against anything else.
#pragma once

#include <optional>

#include "engine/Component.h"
#include "engine/Math.h"

namespace crease {

constexpr float kCanvasWidth = 1920;
constexpr float kCanvasHeight = 1080;
constexpr float kPortraitCanvasWidth = 1080;
constexpr float kPortraitCanvasLeastHeight = 1920;

// The reference canvas for a screen of this many pixels.
Vec2 CanvasSizeFor(int screenWidth, int screenHeight);
inline bool IsPortrait(Vec2 canvas) {
  return canvas.y > canvas.x;
}

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // x, y: bottom-left corner
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  Vec2 center() const { return {x + width / 2, y + height / 2}; }
};

// Where an element sits in its parent: the same fields as RectTransform's own.
struct Placement {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100, 100};

  Rect In(const Rect& parent) const;
};

// An element's rectangle in its own layout units and the map from those units to its parent's:
// parent = offset + scale * own. The map is the identity except for an element fitted to a
// portrait canvas.
struct PlacedRect {
  Rect rect;
  float scale = 1;
  Vec2 offset{};
  // Fitted and filling its whole landscape frame (a full-screen panel, an ad's shade), or filling
  // a parent that does: it covers the bands around the frame too, as it covers the whole screen
  // in landscape, so nothing under it takes a press there.
  bool coversParent = false;
};

// Whether an unfitted `placed` fills all of `parent` (so a covering parent's cover goes on).
bool Covers(const PlacedRect& placed, const Rect& parent);

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};   // pivot's offset from the anchor point
  Vec2 sizeDelta{100, 100};  // size beyond the anchors' span

  // On a portrait canvas: where it sits instead of the fields above.
  std::optional<Placement> portrait;
  // On a portrait canvas, without a portrait placement: laid out for landscape and fitted (see
  // the file's comment). Roots are fitted unless they have a portrait placement.
  bool fitsLandscape = false;
  // The part of the landscape frame a fitted element keeps in view, fitted to its parent and centred
  // there; the rest of the frame shows around it as far as the parent reaches. The whole frame by
  // default; a dialog's card, so the card fills a phone's width rather than a strip of it.
  Rect fitFocus{0, 0, kCanvasWidth, kCanvasHeight};

  // Fills the parent: anchors at the corners, no offset.
  void Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    sizeDelta = {};
  }
  // The landscape fields as a placement.
  Placement landscape() const { return {anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta}; }

  // Where it sits in `parent` (the parent's rectangle in its layout units) on a canvas of that
  // shape; `root`: its parent is the canvas itself.
  PlacedRect PlaceIn(const Rect& parent, bool portraitCanvas, bool root) const;
  // The rectangle on the canvas, through the parents' rectangles (the canvas for a root).
  Rect CanvasRect() const;
  // Where a press reaches it: its rectangle, or its parent's whole one when it covers its parent.
  Rect HitRect() const;

 private:
  // Its rectangle in its own layout units and the map from those to the canvas; `reach`, when
  // given, gets where it takes presses on the canvas.
  PlacedRect CanvasFrame(Rect* reach = nullptr) const;
};

}  // namespace crease
