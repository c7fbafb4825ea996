// A whole Psl season on the real gameplay scene, headless, as fast as the engine can step it: a
// scripted user taps each button the moment it can (the die as soon as it comes back), through
// five league matches of four overs an innings, the final, and the season-end panel. Reported as
// simulated seconds per wall second, and wall time per season (the benchmark's own time).
//
// The store is the game's own, on disk in a scratch folder, opened as the game opens it: once with
// a commit at the end of every frame (play without a driver), once with each wait for a button run
// as one driver `step` (its frames' writes committed together at its end). The memory store runs
// the same season beside them, and one 4 KB pwrite+fdatasync in the same folder is the bare
// reference for what the disk costs: the closing lines give the ratios.
//
// Last, the same season through the real binary, as a player's script plays it: `crease --headless
// --drive` on a data folder of its own, from the menu (the mode, a name, a team, each toss), every
// button tapped with `click` as soon as `wait-clickable` says it takes the tap, the dice forced
// with `rng`. Its store is on disk and each step commits once, as the game does headless.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "bench/ChildProcess.h"
#include "bench/ScratchFolder.h"
#include "bench/SeasonScript.h"
#include "bench/SyncReference.h"
#include "content/Content.h"
#include "engine/Engine.h"
#include "engine/Facades.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/json/Record.h"
#include "engine/store/MemoryPrefStore.h"
#include "engine/store/OpenPrefStore.h"
#include "engine/ui/Graphic.h"
#include "game/GameAssets.h"
#include "game/frontend/MenuController.h"
#include "game/gameplay/GameplayController.h"
#include "game/hub/CurrentPlay.h"
#include "game/hub/Scenes.h"
#include "scenes/SceneTable.h"

namespace crease {
namespace {

const GameContent& Content() {
  static const ContentResult loaded = LoadContent(DefaultContentDir());
  if (!loaded.content) {
    std::fprintf(stderr, "the authored content does not load: %s\n", loaded.error.c_str());
    std::abort();
  }
  return *loaded.content;
}

// The season on one of the stores, played by the shared scripted user.
class SeasonPlayer {
 public:
  enum class Store { kMemory, kDiskEveryFrame, kDiskPerStep };

  SeasonPlayer(Store store, const std::filesystem::path& dataDir)
      : engine_(OpenStore(store, dataDir), 7),
        script_(
            "season bench", engine_, [this] { engine_.RunFrames(1); },
            [this, perStep = store == Store::kDiskPerStep](bool waiting) {
              // A wait for a button, as a driver script's `step` would run it.
              engine_.SetCommitsDeferred(waiting && perStep);
            }) {
    InitGameAssets(Content());
    RegisterScenes(engine_);
    script_.Start(Content(), kPslMode);
  }

  bool PlaySeason() { return script_.PlaySeason(); }
  double SimulatedSeconds() const { return script_.SimulatedSeconds(); }

 private:
  static std::unique_ptr<PrefStore> OpenStore(Store store, const std::filesystem::path& dataDir) {
    if (store == Store::kMemory) {
      return std::make_unique<MemoryPrefStore>();
    }
    StoreOpenResult opened = OpenSqlitePrefStore(dataDir, StoreWrites::kInBackground);
    if (!opened.store) {
      std::fprintf(stderr, "season bench: %s\n", opened.error.c_str());
      std::abort();
    }
    return std::move(opened.store);
  }

  Engine engine_;
  bench::ScriptedSeason script_;
};

const std::filesystem::path& BenchDir() {
  static const std::filesystem::path dir = bench::NewScratchFolder();
  return dir;
}

void BM_PslSeason(benchmark::State& state) {
  const auto store = static_cast<SeasonPlayer::Store>(state.range(0));
  const LogSink previous = SetLogSink([](std::string_view) {});
  double simulated = 0;
  int season = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // A new data folder each season, as a first start would find it.
    const std::filesystem::path dataDir = BenchDir() / ("season-" + std::to_string(++season));
    auto player = std::make_unique<SeasonPlayer>(store, dataDir);
    state.ResumeTiming();
    if (!player->PlaySeason()) {
      state.SkipWithError("the season did not reach its end");
      break;
    }
    simulated += player->SimulatedSeconds();
    state.PauseTiming();
    player.reset();
    state.ResumeTiming();
  }
  state.counters["sim_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  state.counters["sim_s_per_season"] = benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
  SetLogSink(previous);
}
BENCHMARK(BM_PslSeason)
    ->ArgName("store")  // 0 memory, 1 disk committing every frame, 2 disk committing once a step
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

// The season through the real binary's driver. Every wait is bounded in game time.
class DrivenSeason {
 public:
  DrivenSeason(const std::string& crease, const std::filesystem::path& dataDir)
      : game_(bench::Child::Start(
            {crease, "--headless", "--drive", "--data-dir", dataDir.string(), "--seed", "7"})) {}
  ~DrivenSeason() { Quit(); }

  // From the splash to the season's end; false when it did not get there.
  bool PlaySeason() {
    for (const char* command : {"pref-set-int GameTutorial 1", "step 3.2"}) {
      if (!Ok(command)) {
        return Fail(command);
      }
    }
    if (!Tap("*/pslmode") || !Ok("type */playername/playername Bench") || !Tap("*/Playername_text") ||
        !Tap("*/Pslbuttons_0") || !Tap("*/TeamSelectionPsl/Confirm_GameEdition")) {
      return Fail("menu");
    }
    for (int match = 0; match < 6; ++match) {
      if (!Toss() || !Tap("Canvas/Pointtable/PlayButton") || !Innings(true) ||
          !Tap("Canvas/summary/ContinueButton") || !Innings(false)) {
        return Fail("match");
      }
      if (match < 5 && !Tap("Canvas/Won/ClaimButton")) {
        return Fail("claim");
      }
      if (!Tap("Canvas/summary/ContinueButton")) {
        return Fail("summary");
      }
    }
    return Tap("Canvas/seasonwon/ContinueButton") || Fail("season end");
  }

  double SimulatedSeconds() {
    const std::string answer = game_.Ask("time");
    return answer.starts_with("ok ") ? std::atof(answer.c_str() + 3) : 0;
  }

  void Quit() {
    if (game_.pid > 0) {
      game_.Ask("quit");
      game_.Finish();
    }
  }

 private:
  bool Ok(const std::string& command) { return game_.Ask(command).starts_with("ok"); }

  bool Fail(const char* where) {
    std::fprintf(stderr, "season bench: the driven game got stuck at the %s (%s)\n", where, last_.c_str());
    return false;
  }

  // Taps the button as soon as it takes the tap (the wait and the tap sent together, as a script
  // may); an ad between panels is closed, as a player would.
  bool Tap(const std::string& path, double within = 30) {
    for (int ads = 0; ads < 3; ++ads) {
      std::string tapped;
      if (!game_.Send("wait-clickable " + path + " " + std::to_string(within) + "\nclick " + path + "\n") ||
          !game_.ReadLine(last_) || !game_.ReadLine(tapped)) {
        return false;
      }
      if (tapped.starts_with("ok")) {
        return true;
      }
      if (last_.find("InterstitialAd") == std::string::npos ||
          !Ok("wait-clickable */InterstitialAd/AdClose 30") || !Ok("click */InterstitialAd/AdClose")) {
        return false;
      }
    }
    return false;
  }

  // One ball's dice, as the in-process season forces them.
  bool Roll(int userDie, int computerDie) {
    std::string rng = "rng " + std::to_string(computerDie);
    for (int k = 0; k < 20; ++k) {
      rng += " 3";
    }
    rng += " " + std::to_string(userDie - 1);
    return Ok(rng) && Tap("*/dicebutton");
  }

  bool Innings(bool userBats) {
    for (int ball = 0; ball < 24; ++ball) {
      const bool rolled =
          userBats ? (ball % 6 == 5 ? Roll(5, 1) : Roll(ball % 2 == 0 ? 4 : 2, 1)) : Roll(3, 5);
      if (!rolled) {
        return false;
      }
    }
    return true;
  }

  bool Toss() { return Ok("rng 0") && Tap("*/HeadButton") && Tap("*/BatButton"); }

  bench::Child game_;
  std::string last_;
};

void BM_PslSeasonThroughTheGame(benchmark::State& state) {
  const std::string crease =
      (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "crease").string();
  if (access(crease.c_str(), X_OK) != 0) {
    state.SkipWithError("no crease binary beside bench/");
    return;
  }
  double simulated = 0;
  int season = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::filesystem::path dataDir = BenchDir() / ("driven-" + std::to_string(++season));
    auto game = std::make_unique<DrivenSeason>(crease, dataDir);
    state.ResumeTiming();
    if (!game->PlaySeason()) {
      state.SkipWithError("the driven season did not reach its end");
      break;
    }
    state.PauseTiming();
    simulated += game->SimulatedSeconds();
    game.reset();
    state.ResumeTiming();
  }
  state.counters["sim_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  state.counters["sim_s_per_season"] = benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PslSeasonThroughTheGame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_Fdatasync4KB(benchmark::State& state) {
  crease::bench::Fdatasync4KB(state, BenchDir() / "sync-probe");
}
BENCHMARK(BM_Fdatasync4KB)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(1.0);

// Prints as usual and keeps each run's figures for the closing lines.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  struct Figures {
    double wallUs = 0;
    double simPerWall = 0;
  };
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        Figures& f = figures_[run.benchmark_name()];
        f.wallUs = run.GetAdjustedRealTime() * (run.time_unit == benchmark::kMillisecond ? 1000 : 1);
        if (const auto it = run.counters.find("sim_s_per_wall_s"); it != run.counters.end()) {
          f.simPerWall = it->second.value;
        }
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  Figures Find(const std::string& prefix) const {
    for (const auto& [name, f] : figures_) {
      if (name.rfind(prefix, 0) == 0) {
        return f;
      }
    }
    return {};
  }

 private:
  std::map<std::string, Figures> figures_;
};

}  // namespace
}  // namespace crease

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  if (crease::BenchDir().empty()) {
    std::fprintf(stderr, "cannot create a scratch folder for the benchmark\n");
    return 1;
  }
  crease::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  const auto memory = reporter.Find("BM_PslSeason/store:0/");
  const auto everyFrame = reporter.Find("BM_PslSeason/store:1/");
  const auto perStep = reporter.Find("BM_PslSeason/store:2/");
  const auto driven = reporter.Find("BM_PslSeasonThroughTheGame");
  const double syncUs = reporter.Find("BM_Fdatasync4KB").wallUs;
  std::printf("season, simulated s per wall s: memory %.0f, disk every frame %.0f, disk once a step %.0f\n",
              memory.simPerWall, everyFrame.simPerWall, perStep.simPerWall);
  std::printf("season through the real binary (store on disk, driver steps): %.0f x real time (goal 1000)\n",
              driven.simPerWall);
  if (memory.wallUs > 0 && syncUs > 0) {
    for (const auto& [name, f] : {std::pair{"every frame", everyFrame}, std::pair{"once a step", perStep}}) {
      if (f.wallUs > 0) {
        std::printf(
            "disk (%s) / memory wall time: %.2f; the store's cost per season: %.0f 4 KB "
            "pwrite+fdatasyncs (%.1f us each)\n",
            name, f.wallUs / memory.wallUs, (f.wallUs - memory.wallUs) / syncUs, syncUs);
      }
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(crease::BenchDir(), ec);
  return 0;
}
