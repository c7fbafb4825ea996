// The match's cost: one resolved ball (Match through the scorecard update, labels included) and
// one headless frame of the match scene while the die keeps rolling.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Engine.h"
#include "engine/Facades.h"
#include "engine/Log.h"
#include "engine/store/MemoryPrefStore.h"
#include "game/gameplay/GameplayController.h"
#include "game/records/CurrentModeData.h"
#include "scenes/common/UiBuilder.h"
#include "scenes/gameplay/MatchScene.h"

namespace crease {
namespace {

// A match scene on a headless engine, with a batting side on the card and an innings long
// enough that no break or result interrupts the measurement.
struct Bench {
  Bench() : engine(std::make_unique<MemoryPrefStore>(), 2024) {
    previousSink = SetLogSink([](std::string_view) {});
    modeData.gameData.GameOvers = 1'000'000;
    GameObject* canvas = ui::Node(engine, nullptr, "Canvas", ui::Layout::Fill());
    scene = BuildMatchScene(engine, canvas, modeData);
    psl = scene.controller;
    psl->battingSide = BattingSide::User;
    FreshInnings();
    engine.RunFrames(1);
  }
  ~Bench() { SetLogSink(previousSink); }

  void FreshInnings() {
    psl->ResetCards();
    psl->ResetBoard();
    for (std::size_t r = 0; r < static_cast<std::size_t>(kBattingRows); ++r) {
      psl->innings.battingOrder[r] = "Batter " + std::to_string(r + 1);
    }
    psl->innings.striker = "Batter 1";
    psl->innings.nonStriker = "Batter 2";
  }

  CurrentModeData modeData;
  Engine engine;
  MatchScene scene;
  GameplayController* psl = nullptr;
  LogSink previousSink;
};

// Every kind of ball: runs odd and even, a four, a six, a dot and a wicket.
constexpr std::array<std::pair<int, int>, 6> kOver = {{{6, 1}, {3, 2}, {5, 5}, {4, 1}, {2, 2}, {2, 3}}};

void BM_ResolvedBall(benchmark::State& state) {
  Bench b;
  std::size_t ball = 0;
  for (auto _ : state) {
    const auto [bat, bowl] = kOver[ball % kOver.size()];
    b.psl->innings.battingDie = bat;
    b.psl->innings.bowlingDie = bowl;
    b.psl->PlayBall();
    ++ball;
    if (b.psl->innings.ballsThisOver == 6) {
      // The over end is a delayed call in play; here it runs at once, outside the measurement.
      state.PauseTiming();
      b.psl->CancelInvoke();
      b.psl->EndOver();
      if (b.psl->innings.wickets >= 8) {
        b.FreshInnings();
      }
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ResolvedBall);

void BM_MatchSceneFrame(benchmark::State& state) {
  Bench b;
  for (auto _ : state) {
    if (PlayerPrefs::GetInt("stopthat") == 0) {
      if (b.psl->innings.wickets >= 8) {
        b.FreshInnings();
      }
      b.scene.diceButton->onClick.Invoke();
    }
    b.engine.RunFrames(1);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MatchSceneFrame);

}  // namespace
}  // namespace crease

BENCHMARK_MAIN();
