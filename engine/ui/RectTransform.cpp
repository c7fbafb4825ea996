/*
 * Resolves a layout rectangle into canvas units by recursing through the nearest ancestor that has
 * a RectTransform, skipping those without one. Nothing is cached, so each call reads the current
 * fields of the whole chain.
 */
#include "engine/ui/RectTransform.h"

#include "engine/GameObject.h"

namespace crease {

Rect RectTransform::CanvasRect() const {
  Rect parentRect{0, 0, kCanvasWidth, kCanvasHeight};
  for (GameObject* p = gameObject()->parent(); p != nullptr; p = p->parent()) {
    if (auto* rt = p->GetComponent<RectTransform>()) {
      parentRect = rt->CanvasRect();
      break;
    }
  }
  const float minX = parentRect.x + parentRect.width * anchorMin.x;
  const float maxX = parentRect.x + parentRect.width * anchorMax.x;
  const float minY = parentRect.y + parentRect.height * anchorMin.y;
  const float maxY = parentRect.y + parentRect.height * anchorMax.y;
  const float w = (maxX - minX) + sizeDelta.x;
  const float h = (maxY - minY) + sizeDelta.y;
  // The anchor reference point is where the pivot would sit inside the anchors' span.
  const float refX = minX + (maxX - minX) * pivot.x + anchoredPosition.x;
  const float refY = minY + (maxY - minY) * pivot.y + anchoredPosition.y;
  // With the default anchors, pivot and size directly on the canvas, refX is 960 and w is 100, so
  // x is 960 - 50 = 910.
  return Rect{refX - w * pivot.x, refY - h * pivot.y, w, h};
}

}  // namespace crease
