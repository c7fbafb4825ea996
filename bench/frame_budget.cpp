// The cost of a drawn frame: one frame of the splash scene (its game frame, the UI built and drawn,
// the swap) beside a bare clear-and-swap loop of the same window, in the same run. Prints both,
// per frame, as main-thread CPU time and wall time, and their ratio. With no display it prints a
// note and succeeds, so a headless machine can run every benchmark.
#include <cstdio>
#include <ctime>
#include <string>

#if CREASE_HAS_WINDOW

#include <GLES3/gl3.h>

#include "app/Window.h"
#include "app/WindowInput.h"
#include "bench/FrameCost.h"
#include "content/Content.h"
#include "engine/Engine.h"
#include "engine/store/MemoryPrefStore.h"
#include "engine/ui/UiInput.h"
#include "game/GameAssets.h"
#include "render/Renderer.h"
#include "scenes/SceneTable.h"

namespace crease {
namespace {

using bench::Cost;
using bench::kFrames;
using bench::Measure;

int Run() {
  std::string error;
  auto window = Window::Open(error);
  if (!window) {
    std::printf("frame_budget: skipped, no window: %s\n", error.c_str());
    return 0;
  }
  window->SetVsync(false);  // the loop's own cost, not the display's pace
  const ContentResult content = LoadContent(DefaultContentDir());
  if (!content.content) {
    std::printf("frame_budget: the content does not load: %s\n", content.error.c_str());
    return 1;
  }
  InitGameAssets(*content.content);

  render::Renderer renderer;
  if (!renderer.Init(error)) {
    std::printf("frame_budget: cannot draw: %s\n", error.c_str());
    return 1;
  }
  Engine engine(std::make_unique<MemoryPrefStore>());
  RegisterScenes(engine);
  UiInput ui(engine);
  WindowInput input(engine, ui);
  engine.SetInputPhase(ui.Phase());
  engine.LoadSceneNow(0);
  const int w = window->framebufferWidth();
  const int h = window->framebufferHeight();

  const Cost bare = Measure([&] {
    window->Poll();
    glViewport(0, 0, w, h);
    glClearColor(0.1f, 0.2f, 0.1f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    window->Swap();
  });
  const Cost splash = Measure([&] {
    window->Poll();
    engine.Frame(16'667);
    if (engine.ActiveSceneIndex() != 0) {
      engine.LoadSceneNow(0);  // the splash moves on after three seconds; stay on it
    }
    renderer.Draw(engine, input.Overlay(), w, h);
    window->Swap();
  });
  engine.SetInputPhase({});

  std::printf("frame_budget: %dx%d, %d frames each, quads per splash frame: %zu\n", w, h, kFrames,
              renderer.lastDrawList().quadCount());
  std::printf("  bare clear and swap : %8.3f ms CPU  %8.3f ms wall\n", bare.cpu * 1e3, bare.wall * 1e3);
  std::printf("  splash frame        : %8.3f ms CPU  %8.3f ms wall\n", splash.cpu * 1e3, splash.wall * 1e3);
  std::printf("  ratio splash / bare : %8.2f x CPU   %8.2f x wall\n",
              bare.cpu > 0 ? splash.cpu / bare.cpu : 0, bare.wall > 0 ? splash.wall / bare.wall : 0);
  return 0;
}

}  // namespace
}  // namespace crease

int main() {
  return crease::Run();
}

#else

int main() {
  std::printf("frame_budget: skipped, this build has no window backend\n");
  return 0;
}

#endif
