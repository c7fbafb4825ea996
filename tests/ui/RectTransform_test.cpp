// The canvas follows the screen's shape, and on a portrait canvas each element is placed by its
// portrait placement, by its landscape fields inside its parent, or fitted whole; a press lands on
// what is drawn wherever that is.
#include "engine/ui/RectTransform.h"

#include <string>

#include "common/EngineFixture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiInput.h"

namespace crease {
namespace {

void ExpectRect(const Rect& got, const Rect& want) {
  EXPECT_FLOAT_EQ(got.x, want.x);
  EXPECT_FLOAT_EQ(got.y, want.y);
  EXPECT_FLOAT_EQ(got.width, want.width);
  EXPECT_FLOAT_EQ(got.height, want.height);
}

TEST(CanvasSizeFor, LandscapeKeepsTheReferenceAndPortraitTakesTheScreensShape) {
  struct Case {
    int width, height;
    Vec2 canvas;
  };
  const Case cases[] = {
      {1280, 720, {1920, 1080}},   // the window as it opens
      {2340, 1080, {1920, 1080}},  // a wide phone on its side: letterboxed, as before
      {800, 800, {1920, 1080}},    // square plays landscape
      {780, 1688, {1080, 2337}},   // a 390x844 phone at twice its density
      {405, 720, {1080, 1920}},    // 9:16
      {1000, 1100, {1080, 1920}},  // barely taller than wide: never shorter than 9:16
      {0, 0, {1920, 1080}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    EXPECT_EQ(CanvasSizeFor(c.width, c.height), c.canvas);
  }
}

class PortraitLayoutTest : public testing::EngineTest {
 protected:
  GameObject* Box(GameObject* parent, std::string name, Placement landscape) {
    GameObject* o = engine->CreateObject(std::move(name), parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = landscape.anchorMin;
    rt->anchorMax = landscape.anchorMax;
    rt->pivot = landscape.pivot;
    rt->anchoredPosition = landscape.anchoredPosition;
    rt->sizeDelta = landscape.sizeDelta;
    return o;
  }
  static RectTransform& Rt(GameObject* o) { return *o->GetComponent<RectTransform>(); }
  static Rect CanvasRect(GameObject* o) { return Rt(o).CanvasRect(); }

  static constexpr Placement kFill{{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}};
  // 200x100 with its bottom-left corner at (x, y) from the parent's.
  static Placement Corner(float x, float y) { return {{0, 0}, {0, 0}, {0, 0}, {x, y}, {200, 100}}; }
};

TEST_F(PortraitLayoutTest, EachElementIsPlacedByItsPortraitPlacementItsParentOrFittedWhole) {
  GameObject* canvas = Box(nullptr, "Canvas", kFill);
  Rt(canvas).portrait = kFill;
  // Arranged anew upright: along the top, 1000 wide; its child keeps its landscape offsets in it.
  GameObject* board = Box(canvas, "Board", {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {1600, 150}});
  Rt(board).portrait = Placement{{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -20}, {1000, 300}};
  GameObject* score = Box(board, "Score", Corner(10, 20));
  // Laid out for landscape only: fitted to the width, centred, its children scaled with it.
  GameObject* panel = Box(canvas, "Panel", kFill);
  Rt(panel).fitsLandscape = true;
  GameObject* button = Box(panel, "Button", Corner(960, 540));
  // A root of its own with no portrait placement is fitted too.
  GameObject* overlay = Box(nullptr, "Overlay", Corner(1720, 980));
  // A dialog fitted by its card: the card fills the width, centred; its backdrop reaches past.
  GameObject* dialog = Box(canvas, "Dialog", kFill);
  Rt(dialog).fitsLandscape = true;
  Rt(dialog).fitFocus = {360, 130, 1200, 760};
  GameObject* card = Box(dialog, "Card", {{0, 0}, {0, 0}, {0, 0}, {360, 130}, {1200, 760}});

  // Landscape: the fields as they always were, whatever the portrait placements say.
  ExpectRect(CanvasRect(board), {0, 930, 1600, 150});
  ExpectRect(CanvasRect(score), {10, 950, 200, 100});
  ExpectRect(CanvasRect(button), {960, 540, 200, 100});
  ExpectRect(CanvasRect(overlay), {1720, 980, 200, 100});

  engine->SetCanvasSize({1080, 1920});
  ExpectRect(CanvasRect(canvas), {0, 0, 1080, 1920});
  ExpectRect(CanvasRect(board), {40, 1600, 1000, 300});
  ExpectRect(CanvasRect(score), {50, 1620, 200, 100});
  const float s = 1080.0f / 1920;
  const float bottom = (1920 - 1080 * s) / 2;
  ExpectRect(CanvasRect(panel), {0, bottom, 1080, 1080 * s});
  ExpectRect(CanvasRect(button), {960 * s, bottom + 540 * s, 200 * s, 100 * s});
  ExpectRect(CanvasRect(overlay), {1720 * s, bottom + 980 * s, 200 * s, 100 * s});
  ExpectRect(CanvasRect(card), {0, 960 - 380 * 0.9f, 1080, 760 * 0.9f});
  EXPECT_LT(CanvasRect(dialog).x, 0);
}

TEST_F(PortraitLayoutTest, APressReachesTheButtonWhereItIsDrawnUpright) {
  GameObject* canvas = Box(nullptr, "Canvas", kFill);
  Rt(canvas).portrait = kFill;
  GameObject* panel = Box(canvas, "Panel", kFill);
  Rt(panel).fitsLandscape = true;
  int fitted = 0, moved = 0;
  GameObject* a = Box(panel, "Fitted", Corner(100, 100));
  a->AddComponent<Image>();
  a->AddComponent<Button>()->onClick.AddListener([&fitted] { ++fitted; });
  GameObject* b = Box(canvas, "Moved", Corner(100, 100));
  Rt(b).portrait = Placement{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 20}, {1000, 140}};
  b->AddComponent<Image>();
  b->AddComponent<Button>()->onClick.AddListener([&moved] { ++moved; });
  engine->SetCanvasSize({1080, 2337});
  UiInput input(*engine);

  // Where the landscape layout had the button, upright there is nothing to press.
  EXPECT_EQ(PressReceiver(*engine, {200, 180}), nullptr);
  EXPECT_EQ(PressReceiver(*engine, {540, 90}), b);
  EXPECT_TRUE(input.Click(*b->GetComponent<Button>()));
  EXPECT_TRUE(input.Click(*a->GetComponent<Button>()));
  EXPECT_EQ(moved, 1);
  EXPECT_EQ(fitted, 1);

  // A full-screen shade laid out for landscape (an ad's, say) is fitted, yet covers the bands
  // around its frame as it covers the screen in landscape: nothing under it takes a press.
  GameObject* ad = Box(nullptr, "Ad", kFill);
  GameObject* shade = Box(ad, "Shade", kFill);
  shade->AddComponent<Image>();
  EXPECT_EQ(HitTest(*engine, {540, 90}), shade);
  EXPECT_FALSE(input.Click(*b->GetComponent<Button>()));
  EXPECT_EQ(moved, 1);
  ExpectRect(Rt(shade).HitRect(), {0, 0, 1080, 2337});
}

}  // namespace
}  // namespace crease
