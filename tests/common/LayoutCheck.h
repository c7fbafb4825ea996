// A built scene's layout as a user sees it: every UI object under `canvas` has a rectangle inside
// the engine's canvas (of whichever shape), and inside a panel no child covers a sibling (panels themselves
// stack on the canvas). `compared` picks the siblings that must keep clear of each other; all of them by
// default. Returns how many objects were checked.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace crease::testing {

inline int ExpectLaidOutInsideTheCanvas(GameObject* canvas,
                                        const std::function<bool(const GameObject*)>& compared = {}) {
  std::vector<GameObject*> pending{canvas};
  const Vec2 size = canvas->engine().canvasSize();
  int checked = 0;
  while (!pending.empty()) {
    GameObject* o = pending.back();
    pending.pop_back();
    for (std::size_t i = 0; i < o->childCount(); ++i) {
      pending.push_back(o->GetChild(i));
    }
    const auto* rt = o->GetComponent<RectTransform>();
    EXPECT_NE(rt, nullptr) << o->Path();
    if (rt == nullptr) {
      return checked;
    }
    const Rect r = rt->CanvasRect();
    // Upright, a dialog fitted by its card may reach past the canvas with its backdrop; what lies
    // on it may not. (Units are kept to a hundredth: a fitted panel's edges are not whole.)
    const bool reachesPast = IsPortrait(size) && rt->fitsLandscape &&
                             (rt->fitFocus.width < kCanvasWidth || rt->fitFocus.height < kCanvasHeight);
    constexpr float e = 0.01f;
    EXPECT_TRUE(reachesPast || (r.width > 0 && r.height > 0 && r.x >= -e && r.y >= -e &&
                                r.x + r.width <= size.x + e && r.y + r.height <= size.y + e))
        << o->Path() << " lies at " << r.x << "," << r.y << " size " << r.width << "x" << r.height;
    ++checked;
    for (std::size_t i = 0; o != canvas && i < o->childCount(); ++i) {
      for (std::size_t j = i + 1; j < o->childCount(); ++j) {
        if (compared && (!compared(o->GetChild(i)) || !compared(o->GetChild(j)))) {
          continue;
        }
        const Rect a = o->GetChild(i)->GetComponent<RectTransform>()->CanvasRect();
        const Rect b = o->GetChild(j)->GetComponent<RectTransform>()->CanvasRect();
        const bool overlap = a.x + e < b.x + b.width && b.x + e < a.x + a.width && a.y + e < b.y + b.height &&
                             b.y + e < a.y + a.height;
        EXPECT_FALSE(overlap) << o->GetChild(i)->Path() << " covers " << o->GetChild(j)->name();
      }
    }
  }
  return checked;
}

}  // namespace crease::testing
