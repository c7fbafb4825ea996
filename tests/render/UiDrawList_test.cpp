// The UI tree turned into quads, without GL: order, layout, fills, button looks, fields.
#include "render/UiDrawList.h"
#include "common/Lookup.h"

#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "engine/ui/UiInput.h"
#include "render/CanvasViewport.h"
#include "scenes/common/UiBuilder.h"

namespace crease::render {
namespace {

using crease::testing::EngineTest;

// Each test hangs its widgets under one full-size root, calls Build to turn the tree into quads,
// then reads the shared list through Quads or straight from its vertices. Widgets are added first
// and a frame is run before the first Build, and Quads only ever sees the latest build.
class UiDrawListTest : public EngineTest {
 protected:
  // The result of loading the font is not checked here, so tests about layout, fills and colours
  // go on without it; the one that counts glyphs asks fonts.loaded() and skips itself.
  void SetUp() override {
    fonts.LoadDefault();
    canvas = ui::Node(*engine, nullptr, "Canvas", ui::Layout::Fill());
  }
  // Every call writes into the same list, so a value to be compared across two builds has to be
  // taken out before the second, as flatsUnfocused and normal are.
  const UiDrawList& Build(const UiOverlay& overlay = {}) {
    BuildUiDrawList(*engine, fonts, overlay, list);
    return list;
  }
  // The quads of one kind, as (min x, min y, max x, max y) on the canvas.
  std::vector<Rect> Quads(ShapeKind kind) const {
    std::vector<Rect> out;
    for (std::size_t q = 0; q < list.quadCount(); ++q) {
      // Four vertices make one quad, and all the tests rely on that stride. The kind is stored as
      // a float in the vertex, hence the cast through int before comparing.
      const UiVertex* v = &list.vertices[q * 4];
      if (static_cast<ShapeKind>(static_cast<int>(v->kind)) != kind) {
        continue;
      }
      // Vertices 0 and 2 are opposite corners; a Rect holds an origin and a size, so the second
      // corner is turned into a width and height.
      out.push_back({v[0].x, v[0].y, v[2].x - v[0].x, v[2].y - v[0].y});
    }
    return out;
  }
  FontSet fonts;
  UiDrawList list;
  GameObject* canvas = nullptr;
};

TEST_F(UiDrawListTest, DrawsInTheHitTestOrderWithTheEnginesLayout) {
  GameObject* panel =
      ui::Node(*engine, canvas, "Panel", {{0.1f, 0.2f}, {0.6f, 0.9f}, {30, -20}, {-40, 10}, {0, 1}});
  ui::MakeImage(*engine, panel, "Back", ui::Layout::Fill(), Color::Black());
  ui::MakeButton(*engine, panel, "Ok", {{1, 0}, {1, 0}, {-10, 10}, {200, 80}, {1, 0}}, "OK");
  // One graphic is switched off through its object and the next through its own enabled flag, so
  // both ways of hiding take part in the comparison with DrawOrder.
  ui::MakeImage(*engine, canvas, "Hidden", ui::Layout::Fill(), Color::White())
      ->gameObject()
      ->SetActive(false);
  ui::MakeImage(*engine, canvas, "Off", ui::Layout::Fill(), Color::White())->SetEnabled(false);
  ui::MakeText(*engine, canvas, "Top", ui::Layout::Centered({0, 0}, {300, 80}), "Top");
  engine->RunFrames(1);

  Build();
  const std::vector<Graphic*> order = DrawOrder(*engine);
  // Equal sizes are asserted first because the loop indexes both lists by the same k.
  ASSERT_EQ(list.graphics.size(), order.size());
  for (std::size_t k = 0; k < order.size(); ++k) {
    EXPECT_EQ(list.graphics[k], order[k]) << k;
  }
  // The draw list's one-pass layout matches each object's own CanvasRect.
  const auto* ok = testing::MustFind(*engine, "*/Ok").GetComponent<RectTransform>();
  const Rect expected = ok->CanvasRect();
  const Rect panelRect = panel->GetComponent<RectTransform>()->CanvasRect();
  // LayoutRect is handed the parent's rectangle, while CanvasRect is asked of the object alone;
  // both must land on the same place.
  const Rect got = LayoutRect(*ok, panelRect);
  EXPECT_FLOAT_EQ(got.x, expected.x);
  EXPECT_FLOAT_EQ(got.y, expected.y);
  EXPECT_FLOAT_EQ(got.width, expected.width);
  EXPECT_FLOAT_EQ(got.height, expected.height);
}

TEST_F(UiDrawListTest, FillsCoverTheirShareOfTheRectangle) {
  Image* bar = ui::MakeImage(*engine, canvas, "Bar", ui::Layout::Centered({0, 0}, {800, 40}), Color::White());
  bar->fillMethod = Image::FillMethod::Horizontal;
  bar->SetFillAmount(0.25f);
  Image* column =
      ui::MakeImage(*engine, canvas, "Column", ui::Layout::Centered({0, 0}, {40, 400}), Color::White());
  column->fillMethod = Image::FillMethod::Vertical;
  column->SetFillAmount(0.5f);
  Image* wheel =
      ui::MakeImage(*engine, canvas, "Wheel", ui::Layout::Centered({0, 0}, {100, 100}), Color::White());
  wheel->fillMethod = Image::FillMethod::Radial360;
  wheel->SetFillAmount(0.3f);
  Image* empty =
      ui::MakeImage(*engine, canvas, "Empty", ui::Layout::Centered({0, 0}, {100, 100}), Color::White());
  empty->fillMethod = Image::FillMethod::Horizontal;
  empty->SetFillAmount(0);
  engine->RunFrames(1);

  Build();
  const std::vector<Rect> flats = Quads(ShapeKind::Flat);
  ASSERT_EQ(flats.size(), 3u);  // nothing for the empty fill
  // The canvas is 1920 wide, so a centred bar of 800 starts at 960 - 400 = 560, and a quarter of
  // it is 200 wide.
  EXPECT_FLOAT_EQ(flats[0].x, 560);
  EXPECT_FLOAT_EQ(flats[0].width, 200);
  // The column starts at 540 - 200 = 340; y runs up, so the filled half is the lower one.
  EXPECT_FLOAT_EQ(flats[1].y, 340);
  EXPECT_FLOAT_EQ(flats[1].height, 200);
  EXPECT_FLOAT_EQ(flats[2].width, 100);  // a radial fill cuts in the shader: the whole quad
  // Vertex 8 opens the third quad, the wheel's; its fill amount travels to the shader in param.
  EXPECT_FLOAT_EQ(list.vertices[8].param, 0.3f);
}

TEST_F(UiDrawListTest, ButtonsShowDisabledPressedAndFocusedStates) {
  Button* play = ui::MakeButton(*engine, canvas, "Play", ui::Layout::Centered({-300, 0}, {300, 100}), "PLAY",
                                Color::Rgb(40, 160, 80));
  Button* locked = ui::MakeButton(*engine, canvas, "Locked", ui::Layout::Centered({300, 0}, {300, 100}),
                                  "LOCKED", Color::Rgb(40, 160, 80));
  locked->interactable = false;
  engine->RunFrames(1);

  // Takes the first flat quad whose starting corner is near the given one. Shadows and rings are
  // other kinds and cannot match.
  auto colourOf = [&](const Rect& at) {
    for (std::size_t q = 0; q < list.quadCount(); ++q) {
      const UiVertex& v = list.vertices[q * 4];
      if (v.kind == static_cast<float>(ShapeKind::Flat) && std::abs(v.x - at.x) < 1 &&
          std::abs(v.y - at.y) < 6) {
        return std::array<int, 4>{v.r, v.g, v.b, v.a};
      }
    }
    return std::array<int, 4>{-1, -1, -1, -1};
  };
  const Rect playRect = play->gameObject()->GetComponent<RectTransform>()->CanvasRect();
  const Rect lockedRect = locked->gameObject()->GetComponent<RectTransform>()->CanvasRect();

  Build();
  const auto normal = colourOf(playRect);
  const auto disabled = colourOf(lockedRect);
  EXPECT_EQ(normal, (std::array<int, 4>{40, 160, 80, 255}));
  EXPECT_LT(disabled[3], 200);                               // faded
  // The live colour has red and green 120 apart; a smaller gap means the colour has moved towards
  // grey.
  EXPECT_LT(std::abs(disabled[0] - disabled[1]), 160 - 40);  // and greyer
  EXPECT_FALSE(Quads(ShapeKind::Shadow).empty());
  EXPECT_TRUE(Quads(ShapeKind::Ring).empty());

  UiInput input(*engine);
  // The press is not released, so the button is still held when the next Build runs.
  input.Press(playRect.center());
  ASSERT_TRUE(play->pressed());
  UiOverlay overlay;
  overlay.focused = play->gameObject();
  Build(overlay);
  const auto held = colourOf({playRect.x, playRect.y - 4, 0, 0});  // a held button sinks a little
  EXPECT_LT(held[1], normal[1]);
  const std::vector<Rect> rings = Quads(ShapeKind::Ring);
  ASSERT_FALSE(rings.empty());
  EXPECT_LT(rings.back().x, playRect.x);  // around the button, outside it
  EXPECT_GT(rings.back().x + rings.back().width, playRect.x + playRect.width);
}

TEST_F(UiDrawListTest, InputFieldsHideThePlaceholderOnceTypedAndShowACaretWhileFocused) {
  if (!fonts.loaded()) {
    GTEST_SKIP() << "DejaVu Sans is not installed";
  }
  Image* box =
      ui::MakeImage(*engine, canvas, "Name", ui::Layout::Centered({0, 0}, {600, 90}), Color::White());
  auto* field = box->gameObject()->AddComponent<InputField>();
  field->placeholder =
      ui::MakeText(*engine, box->gameObject(), "Placeholder", ui::Layout::Fill(), "Your name");
  field->textComponent = ui::MakeText(*engine, box->gameObject(), "Text", ui::Layout::Fill(), "");
  engine->RunFrames(1);

  auto glyphs = [&] { return Quads(ShapeKind::Glyph).size(); };
  Build();
  EXPECT_EQ(glyphs(), 8u);  // "Your name" without its space
  const std::size_t flatsUnfocused = Quads(ShapeKind::Flat).size();

  field->SetText("Ann");
  field->focused = true;
  Build();
  // Three glyphs are "Ann" alone; with the placeholder still drawn there would be 11.
  EXPECT_EQ(glyphs(), 3u);
  EXPECT_EQ(Quads(ShapeKind::Flat).size(), flatsUnfocused + 1);  // the caret, in its visible half
  const Rect caret = Quads(ShapeKind::Flat).back();
  EXPECT_GT(caret.x, 960);  // after the centred "Ann", right of the box's centre
  EXPECT_LT(caret.x, 1060);
}

TEST(CanvasViewport, KeepsTheWholeCanvasVisibleOnAnyShapeAndMapsPointersBack) {
  const CanvasViewport wide = CanvasViewport::Fit(2340, 1080);  // a 19.5:9 phone
  EXPECT_FLOAT_EQ(wide.scale, 1);
  // The height limits the scale to 1, which leaves 2340 - 1920 = 420 spare pixels, 210 on each
  // side.
  EXPECT_FLOAT_EQ(wide.x, 210);
  // The landscape canvas in a tall framebuffer is letterboxed; the upright canvas fills it.
  const CanvasViewport letterboxed = CanvasViewport::Fit(1080, 1920, {kCanvasWidth, kCanvasHeight});
  EXPECT_FLOAT_EQ(letterboxed.width, 1080);
  // At a scale of 1080 / 1920 the canvas is 607.5 high, and the spare height is split evenly above
  // and below.
  EXPECT_FLOAT_EQ(letterboxed.y, (1920 - 607.5f) / 2);
  const CanvasViewport tall = CanvasViewport::Fit(780, 1688);
  EXPECT_FLOAT_EQ(tall.x, 0);
  EXPECT_NEAR(tall.y, 0, 0.5f);
  EXPECT_FLOAT_EQ(tall.scale, 780.0f / 1080);
  const CanvasViewport hidpi = CanvasViewport::Fit(2560, 1440);
  // The window's top-left pixel is the canvas's top-left corner; y runs up on the canvas.
  const Vec2 corner = hidpi.ToCanvas(0, 0, 1440);
  EXPECT_FLOAT_EQ(corner.x, 0);
  EXPECT_FLOAT_EQ(corner.y, 1080);
  // ToFramebuffer gives y from the bottom and ToCanvas takes it from the top, so y is flipped in
  // between: 300 becomes 780, then 300 again. In x, 500 goes to 710 past the side bar and back.
  const Vec2 back =
      wide.ToCanvas(wide.ToFramebuffer({500, 300}).x, 1080 - wide.ToFramebuffer({500, 300}).y, 1080);
  EXPECT_FLOAT_EQ(back.x, 500);
  EXPECT_FLOAT_EQ(back.y, 300);
}

}  // namespace
}  // namespace crease::render
