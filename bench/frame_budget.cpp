// The cost of a drawn frame as the player pays it: frames of the splash, the menu and the board of
// a quick-play match waiting for the die (each a game frame, the scene drawn, the swap), each beside a bare
// clear-and-swap loop of the same window in alternating spells of the same run. Prints, per frame,
// the CPU of the whole process (every thread) and of the main thread, the wall time's median and
// 99th percentile, and the ratios; then the process's memory in the match beside its memory with
// the bare window alone. With no display it prints a note and succeeds, so a headless machine can
// run every benchmark.
#include <cstdio>

#if CREASE_HAS_WINDOW

#include "bench/DrawnGame.h"
#include "bench/ProcessMemory.h"
#include "game/hub/Scenes.h"

namespace crease {
namespace {

constexpr std::int64_t kStepUs = 16'667;

// Frames of scene `index`, kept on it (the splash moves on by itself after a while).
bench::Beside MeasureScene(bench::DrawnGame& game, int index) {
  Engine& engine = *game.engine;
  return bench::MeasureBeside([&] { game.BareFrame(); },
                              [&] {
                                game.DrawnFrame(kStepUs);
                                if (engine.ActiveSceneIndex() != index) {
                                  engine.LoadSceneNow(index);
                                }
                              });
}

int Run() {
  bench::DrawnGame game;
  if (const auto stop = game.Open("frame_budget", 0)) {
    return *stop;
  }
  Engine& engine = *game.engine;
  std::printf("frame_budget: %dx%d, %d frames each in 3 alternating spells\n", game.w, game.h,
              bench::kFrames);

  const bench::Beside splash = MeasureScene(game, 0);
  std::printf("splash (%zu quads, %zu from the UI layer)\n", game.renderer.lastDrawList().quadCount(),
              game.renderer.lastQuadsFromLayer());
  bench::PrintBeside(splash.bare, "splash frame", splash.measured, "ratio splash / bare", 20);

  engine.LoadSceneNow(kMenuScene);
  const bench::Beside menu = MeasureScene(game, kMenuScene);
  std::printf("menu (%zu quads, %zu from the UI layer)\n", game.renderer.lastDrawList().quadCount(),
              game.renderer.lastQuadsFromLayer());
  bench::PrintBeside(menu.bare, "menu frame", menu.measured, "ratio menu / bare", 20);

  if (!game.EnterQuickPlayMatch(kStepUs)) {
    std::printf("frame_budget: the match board did not come up\n");
    return 1;
  }
  const bench::Beside match = MeasureScene(game, GameplaySceneOf(kQuickPlayMode));
  std::printf("match board over the stage (%zu quads, %zu from the UI layer)\n",
              game.renderer.lastDrawList().quadCount(), game.renderer.lastQuadsFromLayer());
  bench::PrintBeside(match.bare, "match frame", match.measured, "ratio match / bare", 20);

  const bench::Memory now = bench::ReadMemory();
  std::printf(
      "memory: bare window %6.1f MB PSS %6.1f MB RSS; in the match %6.1f MB PSS %6.1f MB RSS"
      " (ratio %.2f x PSS)\n",
      game.bareWindowMemory.pssMb, game.bareWindowMemory.rssMb, now.pssMb, now.rssMb,
      game.bareWindowMemory.pssMb > 0 ? now.pssMb / game.bareWindowMemory.pssMb : 0);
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
