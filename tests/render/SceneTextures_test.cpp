// Which pictures the renderer holds as textures: those the scene shows on the canvas's present
// shape, and no others. A turned canvas swaps an image's two pictures; a new scene lets the old
// one's go; a root made and let go within a scene lets none go.
#if CREASE_HAS_WINDOW

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TestWindow.h"
#include "app/Window.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "render/Renderer.h"
#include "render/TextureCache.h"
#include "scenes/common/UiBuilder.h"

namespace crease::testing {
namespace {

const Sprite* Picture(const std::string& name, int w, int h) {
  Sprite s;
  s.name = name;
  s.folder = "SceneTexturesTest/";
  s.width = w;
  s.height = h;
  s.rgba.assign(static_cast<std::size_t>(w) * h * 4, 200);
  return Resources::Add(std::move(s));
}

TEST(SceneTextures, HoldOnlyThePicturesShownOnTheCanvasShapeAndScene) {
  TestWindow test;
  if (test.skip) {
    GTEST_SKIP() << *test.skip;
  }
  ASSERT_NE(test.window, nullptr) << test.error;
  Window* const window = test.window.get();
  std::string error;
  const Sprite* wide = Picture("wide", 16, 8);
  const Sprite* tall = Picture("tall", 8, 16);
  const Sprite* next = Picture("next", 8, 8);
  {
    render::Renderer renderer;
    ASSERT_TRUE(renderer.Init(error)) << error;
    Engine engine(std::make_unique<MemoryPrefStore>());
    GameObject* canvas = ui::Node(engine, nullptr, "Canvas", ui::Layout::Fill());
    Image* back = ui::MakeImage(engine, canvas, "Back", ui::Layout::Fill(), Color::White());
    back->sprite = wide;
    back->portraitSprite = tall;
    engine.RunFrames(1);
    const int w = window->framebufferWidth(), h = window->framebufferHeight();
    const render::TextureCache& textures = *renderer.textures();

    renderer.Draw(engine, {}, w, h);
    EXPECT_TRUE(textures.Holds(*wide));
    EXPECT_FALSE(textures.Holds(*tall));

    engine.SetCanvasSize({1080, 1920});
    renderer.Draw(engine, {}, w, h);
    EXPECT_TRUE(textures.Holds(*tall));
    EXPECT_FALSE(textures.Holds(*wide));

    // A root made and let go within the scene (as a ball is) keeps the scene's pictures, even
    // one no image shows now, and its own picture is made ready.
    back->portraitSprite = next;
    renderer.Draw(engine, {}, w, h);
    GameObject* passing = ui::Node(engine, nullptr, "Passing", ui::Layout::Fill());
    ui::MakeImage(engine, passing, "Mark", ui::Layout::Fill(), Color::White())->sprite = wide;
    engine.RunFrames(1);
    renderer.Draw(engine, {}, w, h);
    EXPECT_TRUE(textures.Holds(*wide));
    EXPECT_TRUE(textures.Holds(*tall));
    EXPECT_TRUE(textures.Holds(*next));
    const std::uint64_t uploads = textures.uploads();
    engine.Destroy(passing);
    engine.RunFrames(1);
    renderer.Draw(engine, {}, w, h);
    EXPECT_EQ(textures.uploads(), uploads);
    EXPECT_TRUE(textures.Holds(*tall));

    engine.SetCanvasSize({1920, 1080});
    engine.Destroy(canvas);
    ui::MakeImage(engine, ui::Node(engine, nullptr, "Canvas", ui::Layout::Fill()), "Back", ui::Layout::Fill(),
                  Color::White())
        ->sprite = next;
    engine.RunFrames(1);
    renderer.Draw(engine, {}, w, h);
    EXPECT_TRUE(textures.Holds(*next));
    EXPECT_FALSE(textures.Holds(*tall));
    EXPECT_FALSE(textures.Holds(*wide));
    EXPECT_EQ(textures.size(), 1u);
  }
}

// A panel's backdrop (a screen-sized painted picture) is painted when the panel shows, not when
// its scene loads, and let go a little while after the panel hides; a small picture of a hidden
// panel is made ready with the scene, so showing the panel uploads only the backdrop.
TEST(SceneTextures, AHiddenPanelsBackdropIsHeldOnlyWhileShownAndALittleAfter) {
  TestWindow test;
  if (test.skip) {
    GTEST_SKIP() << *test.skip;
  }
  ASSERT_NE(test.window, nullptr) << test.error;
  Window* const window = test.window.get();
  std::string error;
  int paints = 0;
  const Sprite* backdrop = Resources::AddPainted("backdrop", "SceneTexturesTest/", 480, 270, [&paints] {
    ++paints;
    return std::vector<std::uint8_t>(480 * 270 * 4, 90);
  });
  const Sprite* badge = Picture("badge", 8, 8);
  {
    render::Renderer renderer;
    ASSERT_TRUE(renderer.Init(error)) << error;
    Engine engine(std::make_unique<MemoryPrefStore>());
    GameObject* canvas = ui::Node(engine, nullptr, "Canvas", ui::Layout::Fill());
    Image* panel = ui::MakeImage(engine, canvas, "Panel", ui::Layout::Fill(), Color::White());
    panel->sprite = backdrop;
    ui::MakeImage(engine, panel->gameObject(), "Badge", ui::Layout::Fill(), Color::White())->sprite = badge;
    panel->gameObject()->SetActive(false);
    engine.RunFrames(1);
    const int w = window->framebufferWidth(), h = window->framebufferHeight();
    const render::TextureCache& textures = *renderer.textures();

    renderer.Draw(engine, {}, w, h);
    EXPECT_FALSE(textures.Holds(*backdrop));
    EXPECT_TRUE(textures.Holds(*badge));
    EXPECT_EQ(paints, 0);

    panel->gameObject()->SetActive(true);
    engine.RunFrames(1);
    const std::uint64_t uploads = textures.uploads();
    renderer.Draw(engine, {}, w, h);
    EXPECT_TRUE(textures.Holds(*backdrop));
    EXPECT_EQ(textures.uploads(), uploads + 1) << "only the backdrop is uploaded as the panel shows";
    EXPECT_EQ(paints, 1);
    // Shown, it stays however long its picture is kept in the UI's layer.
    for (std::uint64_t k = 0; k < render::TextureCache::kFramesKeptHidden + 5; ++k) {
      renderer.Draw(engine, {}, w, h);
    }
    EXPECT_TRUE(textures.Holds(*backdrop));
    EXPECT_EQ(paints, 1);

    panel->gameObject()->SetActive(false);
    engine.RunFrames(1);
    for (std::uint64_t k = 0; k + 1 < render::TextureCache::kFramesKeptHidden; ++k) {
      renderer.Draw(engine, {}, w, h);
    }
    EXPECT_TRUE(textures.Holds(*backdrop)) << "a panel hidden a moment keeps its backdrop";
    for (int k = 0; k < 3; ++k) {
      renderer.Draw(engine, {}, w, h);
    }
    EXPECT_FALSE(textures.Holds(*backdrop));
    EXPECT_TRUE(textures.Holds(*badge));

    panel->gameObject()->SetActive(true);
    engine.RunFrames(1);
    renderer.Draw(engine, {}, w, h);
    EXPECT_TRUE(textures.Holds(*backdrop));
    EXPECT_EQ(paints, 2);
  }
}

}  // namespace
}  // namespace crease::testing

#endif  // CREASE_HAS_WINDOW
