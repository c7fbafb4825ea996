// The cost of a drawn gameplay frame: the quick-play scene's board over the 3D stage while balls
// are bowled and struck (the figures posed, the shadows, the flight path), beside a bare
// clear-and-swap loop of the same window, in alternating spells of the same run. Prints both per
// frame (the whole process's CPU, the main thread's, the wall time's p50 and p99), their ratios,
// and what the stage drew. With no display it prints a note and succeeds, so a headless machine
// can run every benchmark.
#include <cstdio>

#if CREASE_HAS_WINDOW

#include "bench/DrawnGame.h"
#include "game/hub/EventSystem.h"
#include "game/hub/Scenes.h"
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
  // The match board, not the table that opens the scene.
  if (GameObject* table = engine.Find("Canvas/Pointtable")) {
    table->SetActive(false);
  }
  if (GameObject* board = engine.Find("Canvas/gameplay")) {
    board->SetActive(true);
  }

  const BatsmanEnums outcomes[] = {BatsmanEnums::Four, BatsmanEnums::Six, BatsmanEnums::Runs,
                                   BatsmanEnums::Dot, BatsmanEnums::Out};
  int ball = 0;
  double nextBall = 0;
  auto gameFrame = [&] {
    const double now = static_cast<double>(engine.nowUs()) / 1e6;
    if (now >= nextBall && !EventSystem::BowlerFunc.empty()) {
      EventSystem::BallOutcome = outcomes[ball++ % 5];
      EventSystem::BowlerFunc.Raise(BowlerEnum::Fast);
      nextBall = now + kBallEvery;
    }
    game.DrawnFrame(kStepUs);
  };
  const bench::Beside cost = bench::MeasureBeside([&] { game.BareFrame(); }, gameFrame);
  render::StageFrame frame;
  render::CollectStage(engine, static_cast<float>(game.w) / static_cast<float>(game.h), frame);

  std::printf(
      "stage_frame: %dx%d, %d frames each, %d balls; shapes per frame: %zu (flight path dots now: %zu)\n",
      game.w, game.h, bench::kFrames, ball, frame.items.size(), frame.flightPath.size());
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
