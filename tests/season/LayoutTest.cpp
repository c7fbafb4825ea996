// The gameplay scene's screens as laid out for each mode: everything inside the canvas, and no
// drawn element covering a drawn neighbour that shows with it.
#include "common/SeasonFixture.h"
#include "engine/ui/RectTransform.h"

namespace crease {
namespace {

using testing::SeasonTest;
using LayoutTest = SeasonTest;

bool Drawn(const GameObject* o) {
  return o->activeSelf() && o->GetComponent<Graphic>() != nullptr;
}

TEST_F(LayoutTest, EveryPanelFitsTheCanvasAndItsShownElementsKeepClearOfEachOther) {
  for (int mode = 1; mode <= 3; ++mode) {
    SCOPED_TRACE(mode);
    Restart();
    NewSeasonScene(mode);
    GameObject* canvas = engine->Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    std::vector<GameObject*> pending{canvas};
    int checked = 0;
    while (!pending.empty()) {
      GameObject* o = pending.back();
      pending.pop_back();
      for (std::size_t i = 0; i < o->childCount(); ++i) {
        pending.push_back(o->GetChild(i));
      }
      const auto* rt = o->GetComponent<RectTransform>();
      ASSERT_NE(rt, nullptr) << o->Path();
      const Rect r = rt->CanvasRect();
      EXPECT_TRUE(r.width > 0 && r.height > 0 && r.x >= 0 && r.y >= 0 && r.x + r.width <= kCanvasWidth &&
                  r.y + r.height <= kCanvasHeight)
          << o->Path() << " lies at " << r.x << "," << r.y << " size " << r.width << "x" << r.height;
      ++checked;
      // Panels stack on the canvas; inside a panel nothing covers its neighbour.
      for (std::size_t i = 0; o != canvas && i < o->childCount(); ++i) {
        for (std::size_t j = i + 1; j < o->childCount(); ++j) {
          if (!Drawn(o->GetChild(i)) || !Drawn(o->GetChild(j))) {
            continue;
          }
          const Rect a = o->GetChild(i)->GetComponent<RectTransform>()->CanvasRect();
          const Rect b = o->GetChild(j)->GetComponent<RectTransform>()->CanvasRect();
          const bool overlap =
              a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
          EXPECT_FALSE(overlap) << o->GetChild(i)->Path() << " covers " << o->GetChild(j)->name();
        }
      }
    }
    EXPECT_GT(checked, 300);
  }
}

}  // namespace
}  // namespace crease
