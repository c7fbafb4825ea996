// The renderer keeps its last picture and draws again only where the frame changed. Every such
// frame must be the frame drawn in full, to the bit: a quick-play match with balls bowled and
// struck (figures running, the die turning, the flight path drawn) in a window in this process,
// drawn by two renderers given the same frames, one drawing each in full; many frames of both are
// read back and compared.
#if CREASE_HAS_WINDOW

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <string>
#include <string_view>

#include "ScreenshotSession.h"
#include "app/Window.h"
#include "engine/Facades.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/hub/Scenes.h"
#include "render/Renderer.h"

namespace crease::testing {
namespace {

TEST(KeptFrame, AFrameDrawnAgainOnlyWhereItChangedIsTheFrameDrawnInFull) {
  if (const auto skip = UseVirtualDisplay()) {
    GTEST_SKIP() << *skip;
  }
#if defined(__SANITIZE_ADDRESS__)
  // The GL driver leaves allocations behind that the leak checker cannot even name (as for the
  // screenshot sessions); this test checks pictures, the headless tests the game's own leaks.
  __lsan::ScopedDisabler driverAllocations;
#endif
  std::string error;
  const std::unique_ptr<Window> window = Window::Open(error);
  ASSERT_NE(window, nullptr) << error;
  window->SetVsync(false);
  InitGameAssets(TestContent());
  {
    render::Renderer renderer, inFull;
    ASSERT_TRUE(renderer.Init(error)) << error;
    ASSERT_TRUE(inFull.Init(error)) << error;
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
      const render::Picture kept = inPart && frame % 4 == 0 ? renderer.ReadPixels() : render::Picture{};
      inFull.ForgetLastFrame();
      inFull.Draw(engine, {}, w, h);
      if (!kept.rgba.empty()) {
        const render::Picture full = inFull.ReadPixels();
        ASSERT_EQ(kept.rgba.size(), full.rgba.size());
        std::size_t differing = 0;
        for (std::size_t k = 0; k < full.rgba.size(); k += 4) {
          differing += kept.rgba[k] != full.rgba[k] || kept.rgba[k + 1] != full.rgba[k + 1] ||
                       kept.rgba[k + 2] != full.rgba[k + 2];
        }
        EXPECT_EQ(differing, 0u) << "frame " << frame;
        ++checked;
      }
      window->Swap();
    }
    // Enough of them were drawn again in part for the comparison to mean something.
    EXPECT_GE(checked, 50);
    EXPECT_EQ(balls, 3);
  }
}

}  // namespace
}  // namespace crease::testing

#endif  // CREASE_HAS_WINDOW
