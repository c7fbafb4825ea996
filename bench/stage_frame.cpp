// The cost of a drawn gameplay frame: the first match of a quick-play season, its board over the
// 3D stage, the die tapped as a player taps it every few seconds (the die turning, the ball bowled
// and struck, the figures posed, the shadows, the flight path, the camera following the ball),
// beside a bare clear-and-swap loop of the same window, in alternating spells of the same run. Prints both
// per frame (the whole process's CPU, the main thread's, the wall time's p50 and p99), their ratios, and what
// the stage drew. With no display it prints a note and succeeds, so a headless machine can run every
// benchmark.
#include <cstdio>

#if CREASE_HAS_WINDOW

#include <vector>

#include "bench/DrawnGame.h"
#include "render/StageScene.h"

namespace crease {
namespace {

constexpr std::int64_t kStepUs = 16'667;
constexpr double kBallEvery = 6.0;  // seconds: a ball is acted out in full before the next

int Run() {
  bench::DrawnGame game;
  if (const auto stop = game.Open("stage_frame", GameplaySceneOf(kQuickPlayMode))) {
    return *stop;
  }
  Engine& engine = *game.engine;
  if (!game.EnterQuickPlayMatch(kStepUs)) {
    std::printf("stage_frame: the match board did not come up\n");
    return 1;
  }
  // The user's die and the computer's: every ball a boundary or a run, never the last wicket.
  const int userFaces[] = {4, 6, 1, 2, 6};
  int ball = 0;
  double nextBall = 0;
  long frames = 0, whole = 0;
  double drawnAgain = 0;               // pixels of the frames not drawn in full
  double wholeCpu = 0, partCpu = 0;    // CPU of all threads, in those frames
  double wholeMain = 0, partMain = 0;  // and of the main thread
  auto gameFrame = [&] {
    const double now = static_cast<double>(engine.nowUs()) / 1e6;
    if (now >= nextBall) {
      if (Button* die = game.Ready("*/dicebutton")) {
        std::vector<int> faces(22, 3);
        faces.front() = 1;
        faces.back() = userFaces[ball++ % 5] - 1;
        engine.random().Script(faces);
        die->onClick.Invoke();
        nextBall = now + kBallEvery;
      }
    }
    const double cpu0 = bench::Seconds(CLOCK_PROCESS_CPUTIME_ID);
    const double main0 = bench::Seconds(CLOCK_THREAD_CPUTIME_ID);
    game.DrawnFrame(kStepUs);
    const double cpu = bench::Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
    (game.renderer.lastDamage().all() ? wholeMain : partMain) +=
        bench::Seconds(CLOCK_THREAD_CPUTIME_ID) - main0;
    const render::Damage& d = game.renderer.lastDamage();
    ++frames;
    (d.all() ? wholeCpu : partCpu) += cpu;
    if (d.all()) {
      ++whole;
    } else {
      for (std::size_t k = 0; k < d.count(); ++k) {
        drawnAgain += static_cast<double>(d[k].area());
      }
    }
  };
  const bench::Beside cost = bench::MeasureBeside([&] { game.BareFrame(); }, gameFrame);
  render::StageFrame frame;
  render::CollectStage(engine, static_cast<float>(game.w) / static_cast<float>(game.h), frame);

  std::printf(
      "stage_frame: %dx%d, %d frames each, %d balls; shapes per frame: %zu (flight path dots now: %zu)\n",
      game.w, game.h, bench::kFrames, ball, frame.items.size(), frame.flightPath.size());
  const double pixels = static_cast<double>(game.w) * game.h;
  const auto part = static_cast<double>(frames - whole);
  std::printf(
      "  frames drawn in full: %ld of %ld (%.3f ms CPU each, %.3f ms main thread); the others drew %.1f %% of"
      " their pixels again (%.3f ms CPU each, %.3f ms main thread)\n",
      whole, frames, whole > 0 ? wholeCpu * 1e3 / static_cast<double>(whole) : 0.0,
      whole > 0 ? wholeMain * 1e3 / static_cast<double>(whole) : 0.0,
      part > 0 ? 100 * drawnAgain / (pixels * part) : 0.0, part > 0 ? partCpu * 1e3 / part : 0.0,
      part > 0 ? partMain * 1e3 / part : 0.0);
  bench::PrintBeside(cost.bare, "gameplay frame, stage", cost.measured, "ratio stage / bare", 22);
  return 0;
}

}  // namespace
}  // namespace crease

int main() {
  return crease::Run();
}

#else

int main() {
  std::printf("stage_frame: skipped, this build has no window backend\n");
  return 0;
}

#endif
