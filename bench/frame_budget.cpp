// The cost of a drawn frame: one frame of the splash scene (its game frame, the UI built and drawn,
// the swap) beside a bare clear-and-swap loop of the same window, in the same run. Prints both,
// per frame, as main-thread CPU time and wall time, and their ratio. With no display it prints a
// note and succeeds, so a headless machine can run every benchmark.
#include <cstdio>

#if CREASE_HAS_WINDOW

#include "bench/DrawnGame.h"

namespace crease {
namespace {

int Run() {
  bench::DrawnGame game;
  if (const auto stop = game.Open("frame_budget", 0)) {
    return *stop;
  }
  Engine& engine = *game.engine;
  const bench::Cost bare = game.MeasureBareClearAndSwap();
  const bench::Cost splash = bench::Measure([&] {
    game.window->Poll();
    engine.Frame(16'667);
    if (engine.ActiveSceneIndex() != 0) {
      engine.LoadSceneNow(0);  // the splash moves on after three seconds; stay on it
    }
    game.renderer.Draw(engine, game.input->Overlay(), game.w, game.h);
    game.window->Swap();
  });

  std::printf("frame_budget: %dx%d, %d frames each, quads per splash frame: %zu\n", game.w, game.h,
              bench::kFrames, game.renderer.lastDrawList().quadCount());
  bench::PrintBeside(bare, "splash frame", splash, "ratio splash / bare", 20);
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
