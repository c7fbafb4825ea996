// The gameplay scene's screens as laid out for each mode: everything inside the canvas, and no
// drawn element covering a drawn neighbour that shows with it.
#include "common/LayoutCheck.h"
#include "common/SeasonFixture.h"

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
    // Only drawn elements that show together must keep clear of each other.
    EXPECT_GT(testing::ExpectLaidOutInsideTheCanvas(canvas, Drawn), 300);
  }
}

// Upright on a phone and in a tall window: the board is arranged anew and every other panel is
// fitted, so the same holds.
TEST_F(LayoutTest, UprightEveryPanelStillFitsTheCanvasAndKeepsClear) {
  for (const Vec2 canvasSize : {Vec2{1080, 1920}, Vec2{1080, 2337}}) {
    SCOPED_TRACE(canvasSize.y);
    Restart();
    NewSeasonScene(3);
    engine->SetCanvasSize(canvasSize);
    GameObject* canvas = engine->Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_GT(testing::ExpectLaidOutInsideTheCanvas(canvas, Drawn), 300);
  }
}

}  // namespace
}  // namespace crease
