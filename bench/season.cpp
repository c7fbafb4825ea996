// A whole Psl season on the real gameplay scene, headless, as fast as the engine can step it: a
// scripted user taps each button the moment it can (the die as soon as it comes back), through
// five league matches of four overs an innings, the final, and the season-end panel. Reported as
// simulated seconds per wall second, and wall time per season (the benchmark's own time).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/Content.h"
#include "engine/Engine.h"
#include "engine/Facades.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/json/Record.h"
#include "engine/store/MemoryPrefStore.h"
#include "engine/ui/Graphic.h"
#include "game/GameAssets.h"
#include "game/frontend/menucontroller.h"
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

// The scripted user. Every wait is bounded, so a season that stops making progress ends the run
// with a message instead of hanging.
class SeasonPlayer {
 public:
  SeasonPlayer() : engine_(std::make_unique<MemoryPrefStore>(), 7) {
    InitGameAssets(Content());
    RegisterScenes(engine_);
    const GameContent& content = Content();
    for (int mode = 1; mode <= 3; ++mode) {
      PlayerPrefs::SetString("GameData" + std::to_string(mode), ToJson(content.Mode(mode)));
      PlayerPrefs::SetString("Playerrecorddata" + std::to_string(mode), ToJson(content.Career(mode)));
    }
    PlayerPrefs::SetString("TrophiesData", ToJson(content.trophies));
    // The season the menu leaves: a name, the first team, every other team to play.
    GameData season = content.Mode(1);
    season.Player_name = "Bench";
    season.MyTeam = season.Pointtable_Teams[0];
    season.vsteams.assign(season.Pointtable_Teams.begin() + 1, season.Pointtable_Teams.end());
    season.GameEdition = 1;
    PlayerPrefs::SetString("GameData1", ToJson(season));
    PlayerPrefs::SetInt("elect", 1);
    CurrentPlay::mode = 1;
    engine_.LoadSceneNow(GameplaySceneOf(kPslMode));
    engine_.RunFrames(1);
  }

  // Returns false when the season did not reach its end.
  bool PlaySeason() {
    for (int match = 0; match < 6; ++match) {
      if (match > 0 && !Toss()) {
        return Fail("toss");
      }
      if (!Tap("Canvas/Pointtable/PlayButton") || !Innings(/*userBats=*/true) ||
          !Tap("Canvas/summary/ContinueButton") || !Innings(/*userBats=*/false)) {
        return Fail("match");
      }
      if (match < 5 && !(Tap("Canvas/Won/ClaimButton"))) {
        return Fail("claim");
      }
      if (!Tap("Canvas/summary/ContinueButton")) {
        return Fail("summary");
      }
    }
    return Tap("Canvas/seasonwon/ContinueButton") || Fail("season end");
  }

  double SimulatedSeconds() const { return static_cast<double>(engine_.nowUs()) / kMicrosPerSecond; }

 private:
  bool Fail(const char* where) {
    std::fprintf(stderr, "season bench: stuck at the %s, %.1f s into the season\n", where,
                 SimulatedSeconds());
    return false;
  }

  Button* Ready(std::string_view path) const {
    GameObject* o = engine_.Find(path);
    Button* b = o != nullptr ? o->GetComponent<Button>() : nullptr;
    return b != nullptr && o->activeInHierarchy() && b->interactable ? b : nullptr;
  }

  // Runs frames until the button can be tapped, then taps it.
  bool Tap(std::string_view path, double within = 20) {
    const std::int64_t until = engine_.nowUs() + static_cast<std::int64_t>(within * kMicrosPerSecond);
    Button* b = nullptr;
    while ((b = Ready(path)) == nullptr && engine_.nowUs() < until) {
      engine_.RunFrames(1);
    }
    if (b == nullptr) {
      return false;
    }
    b->onClick.Invoke();
    return true;
  }

  bool Showing(std::string_view path) const {
    GameObject* o = engine_.Find(path);
    return o != nullptr && o->activeInHierarchy();
  }

  // One ball: the computer's die, twenty tumbling faces, the user's face.
  void Script(int userDie, int computerDie) {
    std::vector<int> values(22, 3);
    values.front() = computerDie;
    values.back() = userDie - 1;
    engine_.random().Script(values);
  }

  // Four overs: the user's side scores a four or two off every ball but each sixth (a dot); the
  // computer's side blocks every ball and falls short.
  bool Innings(bool userBats) {
    for (int ball = 0; ball < 24; ++ball) {
      if (!Showing("Canvas/gameplay")) {
        return false;
      }
      if (userBats) {
        ball % 6 == 5 ? Script(5, 1) : Script(ball % 2 == 0 ? 4 : 2, 1);
      } else {
        Script(3, 5);  // the computer bats a 5: a dot
      }
      if (!Tap("*/dicebutton")) {
        return false;
      }
    }
    // The last ball's over end decides the innings.
    const std::int64_t until = engine_.nowUs() + 2 * kMicrosPerSecond;
    while (Showing("Canvas/gameplay") && engine_.nowUs() < until) {
      engine_.RunFrames(1);
    }
    return !Showing("Canvas/gameplay");
  }

  // The user calls head, the coin falls head, the user bats.
  bool Toss() {
    engine_.random().Script({0});
    return Tap("Canvas/TossSelection/HeadTail/HeadButton") && Tap("Canvas/TossSelection/Tosswon/BatButton");
  }

  Engine engine_;
};

void BM_PslSeason(benchmark::State& state) {
  const LogSink previous = SetLogSink([](std::string_view) {});
  double simulated = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto player = std::make_unique<SeasonPlayer>();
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
BENCHMARK(BM_PslSeason)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace
}  // namespace crease

BENCHMARK_MAIN();
