// Where the reference canvas (1920x1080, or the portrait one: engine/ui/RectTransform.h) sits in a
// framebuffer: scaled uniformly to the largest size that fits, centred, so the whole canvas is
// visible on any aspect ratio (bars fill the rest). The same mapping turns pointer positions back
// into canvas coordinates.
#pragma once

#include <algorithm>

#include "engine/Math.h"
#include "engine/ui/RectTransform.h"

namespace crease::render {

struct CanvasViewport {
  // Framebuffer pixels; y runs up from the bottom, as GL's viewport does.
  float x = 0, y = 0, width = kCanvasWidth, height = kCanvasHeight;
  float scale = 1;  // framebuffer pixels per canvas unit

  // The canvas the engine lays out on for a framebuffer of this shape.
  static CanvasViewport Fit(int framebufferWidth, int framebufferHeight) {
    return Fit(framebufferWidth, framebufferHeight, CanvasSizeFor(framebufferWidth, framebufferHeight));
  }
  static CanvasViewport Fit(int framebufferWidth, int framebufferHeight, Vec2 canvas) {
    CanvasViewport v;
    const float w = static_cast<float>(std::max(framebufferWidth, 1));
    const float h = static_cast<float>(std::max(framebufferHeight, 1));
    v.scale = std::min(w / canvas.x, h / canvas.y);
    v.width = canvas.x * v.scale;
    v.height = canvas.y * v.scale;
    v.x = (w - v.width) / 2;
    v.y = (h - v.height) / 2;
    return v;
  }

  // A framebuffer position given from the top-left (as windows report the cursor) to the canvas.
  Vec2 ToCanvas(float fbX, float fbYFromTop, int framebufferHeight) const {
    const float fromBottom = static_cast<float>(framebufferHeight) - fbYFromTop;
    return {(fbX - x) / scale, (fromBottom - y) / scale};
  }
  // A canvas point to framebuffer pixels from the bottom-left.
  Vec2 ToFramebuffer(Vec2 canvas) const { return {x + canvas.x * scale, y + canvas.y * scale}; }
};

}  // namespace crease::render
