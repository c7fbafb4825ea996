// A screen laid out upright for a phone, as its user meets it on a portrait canvas: what shows
// lies inside the canvas; nothing drawn covers a drawn neighbour, except a background (an image
// that takes no taps and shows no picture: a card, a band) under what it holds whole; the content
// spans the phone's width rather than a fitted strip of it; text is no smaller than the game's
// least size; every button is thumb-sized and takes a press at its centre.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"
#include "scenes/common/UiBuilder.h"

namespace crease::testing {

inline bool ShowsOnScreen(const GameObject* o) {
  const auto* graphic = o->GetComponent<Graphic>();
  const auto* text = o->GetComponent<Text>();
  return o->activeInHierarchy() && graphic != nullptr && graphic->enabled() &&
         (text == nullptr || !text->text.empty());
}

// An image under other things: no taps, no picture, no button.
inline bool IsBackground(const GameObject* o) {
  const auto* image = o->GetComponent<Image>();
  return image != nullptr && !image->raycastTarget && image->sprite == nullptr &&
         o->GetComponent<Button>() == nullptr;
}

inline bool Holds(const Rect& outer, const Rect& inner) {
  constexpr float e = 0.01f;
  return inner.x >= outer.x - e && inner.y >= outer.y - e &&
         inner.x + inner.width <= outer.x + outer.width + e &&
         inner.y + inner.height <= outer.y + outer.height + e;
}

inline bool Overlap(const Rect& a, const Rect& b) {
  constexpr float e = 0.01f;
  return a.x + e < b.x + b.width && b.x + e < a.x + a.width && a.y + e < b.y + b.height &&
         b.y + e < a.y + a.height;
}

// `header`: the panel's own children along the top (its title and way back), left out of the
// width the content must span.
inline void ExpectUprightScreen(GameObject* panel,
                                const std::vector<std::string>& header = {"Title", "BackButton", "Exit"}) {
  ASSERT_NE(panel, nullptr);
  SCOPED_TRACE(panel->Path());
  Engine& engine = panel->engine();
  const Vec2 canvas = engine.canvasSize();
  ASSERT_TRUE(IsPortrait(canvas));
  constexpr float e = 0.01f;
  float left = canvas.x;
  float right = 0;
  std::vector<GameObject*> pending{panel};
  while (!pending.empty()) {
    GameObject* o = pending.back();
    pending.pop_back();
    if (!o->activeInHierarchy()) {
      continue;
    }
    std::vector<GameObject*> shown;
    for (std::size_t i = 0; i < o->childCount(); ++i) {
      GameObject* child = o->GetChild(i);
      pending.push_back(child);
      // A label turned on the wheel is drawn along its turn, not in its box: it is left out.
      const Quat q = child->transform().localRotation;
      if (ShowsOnScreen(child) && q.x == 0 && q.y == 0 && q.z == 0) {
        shown.push_back(child);
      }
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
      for (std::size_t j = i + 1; j < shown.size(); ++j) {
        const Rect a = shown[i]->GetComponent<RectTransform>()->CanvasRect();
        const Rect b = shown[j]->GetComponent<RectTransform>()->CanvasRect();
        const bool underneath =
            (IsBackground(shown[i]) && Holds(a, b)) || (IsBackground(shown[j]) && Holds(b, a));
        EXPECT_FALSE(Overlap(a, b) && !underneath) << shown[i]->Path() << " covers " << shown[j]->name();
      }
    }
    if (o == panel || !ShowsOnScreen(o)) {
      continue;
    }
    const Rect r = o->GetComponent<RectTransform>()->CanvasRect();
    EXPECT_TRUE(r.x >= -e && r.y >= -e && r.x + r.width <= canvas.x + e && r.y + r.height <= canvas.y + e)
        << o->Path() << " lies at " << r.x << "," << r.y << " size " << r.width << "x" << r.height;
    bool inHeader = false;
    for (const GameObject* up = o; up != nullptr && up != panel; up = up->parent()) {
      for (const std::string& name : header) {
        inHeader = inHeader || (up->parent() == panel && up->name() == name);
      }
    }
    if (!inHeader) {
      left = std::min(left, r.x);
      right = std::max(right, r.x + r.width);
    }
    if (const auto* text = o->GetComponent<Text>()) {
      EXPECT_GE(text->fontSize, ui::style::kSmallText) << o->Path();
    }
    if (LiveButton(o) != nullptr) {
      EXPECT_GE(r.height, 96) << o->Path() << " is smaller than a thumb";
      EXPECT_EQ(PressReceiver(engine, r.center()), o) << o->Path() << " does not take a press at its centre";
    }
  }
  EXPECT_LE(left, 60) << "the content does not reach across the screen";
  EXPECT_GE(right, canvas.x - 60) << "the content does not reach across the screen";
}

}  // namespace crease::testing
