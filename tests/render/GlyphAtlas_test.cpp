// The glyph atlas's texture starts small and grows as glyphs come: text drawn before it grew is
// drawn the same after, texel for texel, from the glyphs copied into the larger texture.
#if CREASE_HAS_WINDOW

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TestWindow.h"
#include "app/Window.h"
#include "engine/ui/Graphic.h"
#include "render/Font.h"
#include "render/Renderer.h"
#include "scenes/common/UiBuilder.h"

namespace crease::testing {
namespace {

// The rows of `p` from y0 to y1 (top down), for comparing one band of two pictures.
std::vector<std::uint8_t> Rows(const render::Picture& p, int y0, int y1) {
  const auto row = static_cast<std::ptrdiff_t>(p.width) * 4;
  return {p.rgba.begin() + row * y0, p.rgba.begin() + row * y1};
}

TEST(GlyphAtlas, TextDrawnBeforeTheAtlasGrewIsDrawnTheSameAfter) {
  TestWindow test;
  if (test.skip) {
    GTEST_SKIP() << *test.skip;
  }
  ASSERT_NE(test.window, nullptr) << test.error;
  Window* const window = test.window.get();
  std::string error;
  render::Renderer renderer;
  ASSERT_TRUE(renderer.Init(error)) << error;
  if (!renderer.fonts().loaded()) {
    GTEST_SKIP() << "DejaVu Sans is not installed (Debian package fonts-dejavu-core)";
  }
  Engine engine(std::make_unique<MemoryPrefStore>());
  GameObject* canvas = ui::Node(engine, nullptr, "Canvas", ui::Layout::Fill());
  ui::MakeImage(engine, canvas, "Back", ui::Layout::Fill(), Color::Rgb(20, 40, 30));
  // The many glyphs go first in the draw list, so the kept text is drawn straight in both frames
  // (never from the UI's layer, which rounds a little differently).
  Text* many = ui::MakeText(engine, canvas, "Many", ui::Layout::Centered({0, -300}, {1900, 400}), "", 30);
  ui::MakeText(engine, canvas, "Kept", ui::Layout::Centered({0, 300}, {1900, 200}), "Quick Play: 123/4", 64);
  engine.RunFrames(1);
  const int w = window->framebufferWidth(), h = window->framebufferHeight();
  renderer.Draw(engine, {}, w, h);
  const render::Picture before = renderer.ReadPixels();

  // Every printable Latin-1 character, far more glyphs than the atlas's first rows hold.
  std::string all;
  for (char32_t cp = 0x21; cp < 0x180; ++cp) {
    if (cp >= 0x7f && cp < 0xa1) {
      continue;
    }
    if (cp < 0x80) {
      all += static_cast<char>(cp);
    } else {
      all += static_cast<char>(0xc0 | (cp >> 6));
      all += static_cast<char>(0x80 | (cp & 0x3f));
    }
  }
  many->text = all;
  engine.RunFrames(1);
  renderer.Draw(engine, {}, w, h);
  const render::Glyph* last = renderer.fonts().Get(0x17f, false);
  ASSERT_NE(last, nullptr);
  ASSERT_GT(last->v1, 0.25f) << "the glyphs did not reach past the atlas's first rows";
  const render::Picture after = renderer.ReadPixels();
  ASSERT_EQ(after.width, before.width);
  ASSERT_EQ(after.height, before.height);
  // One half of the picture holds the many glyphs, new in this frame; the other the kept text,
  // which must be as it was.
  const bool topSame = Rows(before, 0, h / 2 - h / 20) == Rows(after, 0, h / 2 - h / 20);
  const bool bottomSame = Rows(before, h / 2 + h / 20, h) == Rows(after, h / 2 + h / 20, h);
  EXPECT_NE(topSame, bottomSame) << "the kept text changed when the atlas grew";
}

}  // namespace
}  // namespace crease::testing

#endif  // CREASE_HAS_WINDOW
