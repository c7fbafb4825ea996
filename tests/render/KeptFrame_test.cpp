// The renderer keeps its last picture and draws again only where the frame changed. Every such
// frame must be the frame drawn in full, to the bit: a quick-play match with balls bowled and
// struck (figures running, the die turning, the flight path drawn) in a window in this process,
// drawn by two renderers given the same frames, one drawing each in full; many frames of both are
// read back and compared. Both ways of keeping the picture: in a texture of the renderer's own,
// and in the window's buffer where it keeps its picture through a swap.
#if CREASE_HAS_WINDOW

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "TestWindow.h"
#include "app/Window.h"
#include "engine/Facades.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/hub/Scenes.h"
#include "render/Renderer.h"

namespace crease::testing {
namespace {

class KeptFrame : public ::testing::TestWithParam<bool> {};

TEST_P(KeptFrame, AFrameDrawnAgainOnlyWhereItChangedIsTheFrameDrawnInFull) {
  TestWindow test;
  if (test.skip) {
    GTEST_SKIP() << *test.skip;
  }
  ASSERT_NE(test.window, nullptr) << test.error;
  Window* const window = test.window.get();
  std::string error;
  const bool straight = GetParam();
  window->SetVsync(false);
  if (straight && !window->canKeepItsPicture()) {
    GTEST_SKIP() << "this display's buffer is not known to keep its picture through a swap";
  }
  InitGameAssets(TestContent());
  {
    render::Renderer renderer, inFull;
    ASSERT_TRUE(renderer.Init(error)) << error;
    ASSERT_TRUE(inFull.Init(error)) << error;
    // Straight into the window, the renderer in full draws there too, over the picture the next
    // frame is drawn on: each frame drawn in part is compared, so that picture is the right one.
    renderer.DrawStraightIntoWindow(straight ? window->LastFrameCheck() : nullptr);
    inFull.DrawStraightIntoWindow(straight ? window->LastFrameCheck() : nullptr);
    Engine engine(std::make_unique<MemoryPrefStore>());
    RegisterScenes(engine);
    PlayerPrefs::SetInt("elect", 1);  // the toss is decided: the match opens on its points table
    engine.LoadSceneNow(GameplaySceneOf(kQuickPlayMode));
    const int w = window->framebufferWidth(), h = window->framebufferHeight();
    // Taps the button at `path` as soon as it can be tapped; false when it cannot within 10 s.
    auto tap = [&engine](std::string_view path) {
      for (int k = 0; k < 600; ++k) {
        GameObject* o = engine.Find(path);
        Button* b = o != nullptr ? o->GetComponent<Button>() : nullptr;
        if (b != nullptr && o->activeInHierarchy() && b->interactable) {
          b->onClick.Invoke();
          return true;
        }
        engine.Frame(16'667);
      }
      return false;
    };
    ASSERT_TRUE(tap("Canvas/Pointtable/PlayButton"));

    int checked = 0, balls = 0;
    for (int frame = 0; frame < 540; ++frame) {
      // A ball every three seconds: the die tapped, the ball bowled, struck and acted out.
      if (frame % 180 == 20) {
        ASSERT_TRUE(tap("*/dicebutton")) << "frame " << frame;
        ++balls;
      }
      window->Poll();
      engine.Frame(16'667);
      renderer.Draw(engine, {}, w, h);
      const bool inPart = !renderer.lastDamage().all();
      const bool compared = inPart && (straight || frame % 4 == 0);
      const render::Picture kept = compared ? renderer.ReadPixels() : render::Picture{};
      inFull.ForgetLastFrame();
      inFull.Draw(engine, {}, w, h);
      if (!kept.rgba.empty()) {
        const render::Picture full = inFull.ReadPixels();
        ASSERT_EQ(kept.rgba.size(), full.rgba.size());
        // How many pixels differ, and the box around them.
        std::size_t differing = 0;
        int x0 = w, y0 = h, x1 = -1, y1 = -1;
        for (std::size_t k = 0; k < full.rgba.size(); k += 4) {
          if (kept.rgba[k] != full.rgba[k] || kept.rgba[k + 1] != full.rgba[k + 1] ||
              kept.rgba[k + 2] != full.rgba[k + 2]) {
            ++differing;
            const int x = static_cast<int>(k / 4) % w, y = static_cast<int>(k / 4) / w;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
          }
        }
        EXPECT_EQ(differing, 0u) << "frame " << frame << ", within (" << x0 << ", " << y0 << ") to (" << x1
                                 << ", " << y1 << "), drawn again in " << renderer.lastDamage().count()
                                 << " rectangles";
        ++checked;
      }
      window->Swap();
    }
    // Enough of them were drawn again in part for the comparison to mean something.
    EXPECT_GE(checked, 50);
    EXPECT_EQ(balls, 3);
  }
}

INSTANTIATE_TEST_SUITE_P(Kept, KeptFrame, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "InTheWindowsBuffer" : "InATextureOfItsOwn";
                         });

}  // namespace
}  // namespace crease::testing

#endif  // CREASE_HAS_WINDOW
