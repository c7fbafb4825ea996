/*
 * Turns anchors, pivots and sizes into rectangles on the reference canvas. A query climbs to the
 * nearest ancestor with a RectTransform, recursing up to the canvas, then composes each level's
 * scale and offset on the way back down. Nothing is cached, so each call reflects the current
 * fields and canvas size. Drawing bounds and press area come from the same walk, but differ for
 * elements that cover their parent.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace crease {

Vec2 CanvasSizeFor(int screenWidth, int screenHeight) {
  // Sizes of zero or less take the landscape canvas, which also keeps the division below from a
  // zero width. A 1080x2400 screen gives 1080x2400; 1440x1920 works out at 1440 tall and is raised
  // to 1920.
  if (screenWidth <= 0 || screenHeight <= 0 || screenHeight <= screenWidth) {
    return {kCanvasWidth, kCanvasHeight};
  }
  const float tall =
      kPortraitCanvasWidth * static_cast<float>(screenHeight) / static_cast<float>(screenWidth);
  // Whole units, so a label's box does not change with a pixel of window height.
  return {kPortraitCanvasWidth, std::max(kPortraitCanvasLeastHeight, std::round(tall))};
}

namespace {
// A placed rectangle on the canvas.
Rect OnCanvas(const PlacedRect& f) {
  return {f.offset.x + f.rect.x * f.scale, f.offset.y + f.rect.y * f.scale, f.rect.width * f.scale,
          f.rect.height * f.scale};
}
}  // namespace

bool Covers(const PlacedRect& placed, const Rect& parent) {
  const Rect& r = placed.rect;
  return placed.scale == 1 && placed.offset.x == 0 && placed.offset.y == 0 && r.x <= parent.x &&
         r.y <= parent.y && r.x + r.width >= parent.x + parent.width &&
         r.y + r.height >= parent.y + parent.height;
}

Rect Placement::In(const Rect& parent) const {
  const float minX = parent.x + parent.width * anchorMin.x;
  const float maxX = parent.x + parent.width * anchorMax.x;
  const float minY = parent.y + parent.height * anchorMin.y;
  const float maxY = parent.y + parent.height * anchorMax.y;
  // sizeDelta adds to the anchors' span: stretched across a 1080 wide parent with sizeDelta.x -40
  // and a centred pivot, w is 1040 and x is 20.
  const float w = (maxX - minX) + sizeDelta.x;
  const float h = (maxY - minY) + sizeDelta.y;
  // The anchor reference point is where the pivot would sit inside the anchors' span.
  const float refX = minX + (maxX - minX) * pivot.x + anchoredPosition.x;
  const float refY = minY + (maxY - minY) * pivot.y + anchoredPosition.y;
  return Rect{refX - w * pivot.x, refY - h * pivot.y, w, h};
}

PlacedRect RectTransform::PlaceIn(const Rect& parent, bool portraitCanvas, bool root) const {
  if (!portraitCanvas) {
    return {landscape().In(parent)};
  }
  if (portrait) {
    return {portrait->In(parent)};
  }
  if (!fitsLandscape && !root) {
    return {landscape().In(parent)};
  }
  // The landscape frame, scaled down (never up) so its focus fits the parent, centred on it.
  const Rect& f = fitFocus;
  // An empty focus keeps scale 1 rather than dividing by zero. The default focus in a 1080x1920
  // parent gives 0.5625 and offset (0, 656.25).
  const float scale =
      f.width > 0 && f.height > 0 ? std::min({1.0f, parent.width / f.width, parent.height / f.height}) : 1.0f;
  const Vec2 offset{parent.x + parent.width / 2 - (f.x + f.width / 2) * scale,
                    parent.y + parent.height / 2 - (f.y + f.height / 2) * scale};
  const Rect frame{0, 0, kCanvasWidth, kCanvasHeight};
  // Resolved against the full frame, not the parent; scale and offset alone carry it into the
  // parent.
  const Rect r = landscape().In(frame);
  const bool whole =
      r.x <= frame.x && r.y <= frame.y && r.x + r.width >= frame.width && r.y + r.height >= frame.height;
  return {r, scale, offset, whole};
}

PlacedRect RectTransform::CanvasFrame(Rect* reach) const {
  const GameObject* parentObject = gameObject()->parent();
  const RectTransform* parentRect = nullptr;
  for (; parentObject != nullptr; parentObject = parentObject->parent()) {
    if ((parentRect = parentObject->GetComponent<RectTransform>()) != nullptr) {
      break;
    }
  }
  const Vec2 canvas = gameObject()->engine().canvasSize();
  PlacedRect parent{Rect{0, 0, canvas.x, canvas.y}};
  Rect parentReach = parent.rect;
  if (parentRect != nullptr) {
    parent = parentRect->CanvasFrame(&parentReach);
  }
  PlacedRect placed = PlaceIn(parent.rect, IsPortrait(canvas), parentRect == nullptr);
  // Cover starts at a fitted element and passes down only through unfitted children that fill
  // their parent.
  if (!placed.coversParent && parent.coversParent) {
    placed.coversParent = Covers(placed, parent.rect);
  }
  const PlacedRect out{
      placed.rect,
      parent.scale * placed.scale,
      {parent.offset.x + placed.offset.x * parent.scale, parent.offset.y + placed.offset.y * parent.scale},
      placed.coversParent};
  // A chain of covering elements hands down the topmost one's reach, so a full-screen child of a
  // fitted root takes presses over the entire canvas.
  if (reach != nullptr) {
    *reach = !out.coversParent ? OnCanvas(out) : parent.coversParent ? parentReach : OnCanvas(parent);
  }
  return out;
}

Rect RectTransform::CanvasRect() const {
  return OnCanvas(CanvasFrame());
}

Rect RectTransform::HitRect() const {
  Rect reach;
  CanvasFrame(&reach);
  return reach;
}

}  // namespace crease
