// The cost of a drawn gameplay frame: the quick-play scene's board over the 3D stage while balls
// are bowled and struck (the figures posed, the shadows, the flight path), beside a bare
// clear-and-swap loop of the same window, in the same run. Prints both per frame, as main-thread
// CPU time and wall time, their ratio, and what the stage drew. With no display it prints a note
// and succeeds, so a headless machine can run every benchmark.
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
#include "game/match/EventSystem.h"
#include "render/Renderer.h"
#include "render/StageScene.h"
#include "scenes/SceneTable.h"

namespace crease {
namespace {

constexpr int kQuickPlayScene = 5;
constexpr std::int64_t kStepUs = 16'667;
constexpr double kBallEvery = 6.0;  // seconds: a ball is acted out in full before the next

using bench::Cost;
using bench::kFrames;
using bench::Measure;

int Run() {
  std::string error;
  auto window = Window::Open(error);
  if (!window) {
    std::printf("stage_frame: skipped, no window: %s\n", error.c_str());
    return 0;
  }
  window->SetVsync(false);  // the loop's own cost, not the display's pace
  const ContentResult content = LoadContent(DefaultContentDir());
  if (!content.content) {
    std::printf("stage_frame: the content does not load: %s\n", content.error.c_str());
    return 1;
  }
  InitGameAssets(*content.content);

  render::Renderer renderer;
  if (!renderer.Init(error)) {
    std::printf("stage_frame: cannot draw: %s\n", error.c_str());
    return 1;
  }
  Engine engine(std::make_unique<MemoryPrefStore>());
  RegisterScenes(engine);
  UiInput ui(engine);
  WindowInput input(engine, ui);
  engine.SetInputPhase(ui.Phase());
  engine.LoadSceneNow(kQuickPlayScene);
  // The match board, not the table that opens the scene.
  if (GameObject* table = engine.Find("Canvas/Pointtable")) {
    table->SetActive(false);
  }
  if (GameObject* board = engine.Find("Canvas/gameplay")) {
    board->SetActive(true);
  }
  const int w = window->framebufferWidth();
  const int h = window->framebufferHeight();

  const Cost bare = Measure([&] {
    window->Poll();
    glViewport(0, 0, w, h);
    glClearColor(0.1f, 0.2f, 0.1f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    window->Swap();
  });
  const BatsmanEnums outcomes[] = {BatsmanEnums::Four, BatsmanEnums::Six, BatsmanEnums::Runs,
                                   BatsmanEnums::Dot, BatsmanEnums::Out};
  int ball = 0;
  double nextBall = 0;
  std::size_t items = 0, dots = 0;
  const Cost stage = Measure([&] {
    const double now = static_cast<double>(engine.nowUs()) / 1e6;
    if (now >= nextBall && !EventSystem::BowlerFunc.empty()) {
      EventSystem::Savebatsmenenum = outcomes[ball++ % 5];
      EventSystem::BowlerFunc.Raise(BowlerEnum::Fast);
      nextBall = now + kBallEvery;
    }
    window->Poll();
    engine.Frame(kStepUs);
    renderer.Draw(engine, input.Overlay(), w, h);
    window->Swap();
  });
  engine.SetInputPhase({});
  render::StageFrame frame;
  render::CollectStage(engine, static_cast<float>(w) / static_cast<float>(h), frame);
  items = frame.items.size();
  dots = frame.flightPath.size();

  std::printf(
      "stage_frame: %dx%d, %d frames each, %d balls; shapes per frame: %zu (flight path dots now: %zu)\n", w,
      h, kFrames, ball, items, dots);
  std::printf("  bare clear and swap   : %8.3f ms CPU  %8.3f ms wall\n", bare.cpu * 1e3, bare.wall * 1e3);
  std::printf("  gameplay frame, stage : %8.3f ms CPU  %8.3f ms wall\n", stage.cpu * 1e3, stage.wall * 1e3);
  std::printf("  ratio stage / bare    : %8.2f x CPU   %8.2f x wall\n",
              bare.cpu > 0 ? stage.cpu / bare.cpu : 0, bare.wall > 0 ? stage.wall / bare.wall : 0);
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
