// Which pictures the renderer holds as textures: those the scene shows on the canvas's present
// shape, and no others. A turned canvas swaps an image's two pictures; a new scene lets the old
// one's go; a root made and let go within a scene lets none go.
#if CREASE_HAS_WINDOW

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdint>
#include <string>

#include "ScreenshotSession.h"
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
  if (const auto skip = UseVirtualDisplay()) {
    GTEST_SKIP() << *skip;
  }
#if defined(__SANITIZE_ADDRESS__)
  __lsan::ScopedDisabler driverAllocations;  // the GL driver's own, as in the screenshot tests
#endif
  std::string error;
  const std::unique_ptr<Window> window = Window::Open(error);
  ASSERT_NE(window, nullptr) << error;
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

}  // namespace
}  // namespace crease::testing

#endif  // CREASE_HAS_WINDOW
