// Hitches over a whole quick-play season in the window: a scripted user taps each button the
// moment it can (the die as soon as it comes back) through the league matches, the final and the
// season-end panel, while every frame is drawn and swapped as the player's would be. Records every
// frame's wall time and reports the slowest; fails when any frame after the first took longer
// than 50 ms. On a loaded machine (its bare clear-and-swap frame already slow) it only reports, as
// the figure then says more about the machine than the game. With no display it prints a note and
// succeeds, so a headless machine can run every benchmark.
#include <cstdio>

#if CREASE_HAS_WINDOW

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "bench/DrawnGame.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/GameAssets.h"
#include "game/hub/Scenes.h"

namespace crease {
namespace {

constexpr std::int64_t kStepUs = 16'667;
constexpr double kLongestFrame = 0.050;
// A machine whose bare frame's 99th percentile is this slow is too busy to judge hitches on.
constexpr double kLoadedBareP99 = 0.012;

class SeasonInWindow {
 public:
  explicit SeasonInWindow(bench::DrawnGame& game) : game_(game), engine_(*game.engine) {}

  // Seeds the quick-play season as the menu leaves it and loads its scene.
  void Start(const GameContent& content) {
    game_.StartQuickPlaySeason();
    const GameData& season = content.Mode(kQuickPlayMode);
    leagueMatches_ = static_cast<int>(season.Pointtable_Teams.size()) - 1;
    ballsPerInnings_ = season.GameOvers * 6;
    Frame();
  }

  // Returns false when the season did not reach its end.
  bool PlaySeason() {
    for (int match = 0; match <= leagueMatches_; ++match) {
      if (match > 0 && !Toss()) {
        return Fail("toss");
      }
      if (!Tap("Canvas/Pointtable/PlayButton") || !Innings(/*userBats=*/true) ||
          !Tap("Canvas/summary/ContinueButton") || !Innings(/*userBats=*/false)) {
        return Fail("match");
      }
      if (match < leagueMatches_ && !Tap("Canvas/Won/ClaimButton")) {
        return Fail("claim");
      }
      if (!Tap("Canvas/summary/ContinueButton")) {
        return Fail("summary");
      }
    }
    return Tap("Canvas/seasonwon/ContinueButton") || Fail("season end");
  }

  const std::vector<double>& frames() const { return frames_; }
  // Where each frame was: the scene shown, and whether the frame loaded it.
  struct Where {
    int scene = 0;
    bool loaded = false;
    double at = 0;  // seconds of game time
  };
  const std::vector<Where>& where() const { return where_; }

 private:
  void Frame() {
    const double start = bench::Seconds(CLOCK_MONOTONIC);
    game_.DrawnFrame(kStepUs);
    frames_.push_back(bench::Seconds(CLOCK_MONOTONIC) - start);
    const int scene = engine_.ActiveSceneIndex();
    where_.push_back(
        {scene, where_.empty() || where_.back().scene != scene, static_cast<double>(engine_.nowUs()) / 1e6});
    if (frames_.size() > 1 && frames_.back() > kLongestFrame) {
      std::fprintf(stderr, "season_hitches: frame %zu took %.1f ms\n", frames_.size() - 1,
                   frames_.back() * 1e3);
    }
  }

  bool Fail(const char* where) {
    std::printf("season_hitches: stuck at the %s, %.1f s into the season\n", where,
                static_cast<double>(engine_.nowUs()) / 1e6);
    return false;
  }

  bool Tap(std::string_view path, double within = 20) {
    return game_.TapWhenReady(path, within, [this] {
      // An ad between panels is sat through and closed, as a player would.
      if (Button* close = game_.Ready("*/InterstitialAd/AdClose")) {
        close->onClick.Invoke();
      }
      Frame();
    });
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

  // The user's side scores a four or two off every ball but each sixth (a dot); the computer's
  // side blocks every ball and falls short.
  bool Innings(bool userBats) {
    for (int ball = 0; ball < ballsPerInnings_; ++ball) {
      if (!Showing("Canvas/gameplay")) {
        return false;
      }
      if (userBats) {
        ball % 6 == 5 ? Script(5, 1) : Script(ball % 2 == 0 ? 4 : 2, 1);
      } else {
        Script(3, 5);
      }
      if (!Tap("*/dicebutton")) {
        return false;
      }
    }
    // The last ball is acted out before its over end decides the innings.
    const std::int64_t until = engine_.nowUs() + 8'000'000;
    while (Showing("Canvas/gameplay") && engine_.nowUs() < until) {
      Frame();
    }
    return !Showing("Canvas/gameplay");
  }

  bool Toss() {
    engine_.random().Script({0});
    return Tap("Canvas/TossSelection/HeadTail/HeadButton") && Tap("Canvas/TossSelection/Tosswon/BatButton");
  }

  bench::DrawnGame& game_;
  Engine& engine_;
  std::vector<double> frames_;
  std::vector<Where> where_;
  int leagueMatches_ = 0;
  int ballsPerInnings_ = 0;
};

int Run() {
  bench::DrawnGame game;
  if (const auto stop = game.Open("season_hitches", 0)) {
    return *stop;
  }
  const bench::Cost bare = bench::Measure([&] { game.BareFrame(); }, 300);
  SeasonInWindow season(game);
  season.Start(*game.content.content);
  const bool finished = season.PlaySeason();

  std::vector<double> frames = season.frames();
  const long worst = static_cast<long>(std::max_element(frames.begin() + 1, frames.end()) - frames.begin());
  const long over =
      std::count_if(frames.begin() + 1, frames.end(), [](double s) { return s > kLongestFrame; });
  const double first = frames.front();
  std::sort(frames.begin() + 1, frames.end());
  const double p50 = bench::Percentile({frames.begin() + 1, frames.end()}, 0.5);
  const double p99 = bench::Percentile({frames.begin() + 1, frames.end()}, 0.99);
  const double slowest = frames.back();
  const bool loaded = bare.wallP99 > kLoadedBareP99;
  std::printf("season_hitches: %dx%d, a quick-play season of %zu drawn frames (%s)\n", game.w, game.h,
              season.frames().size(), finished ? "played to its end" : "NOT finished");
  std::printf("  bare clear and swap      : wall %8.3f ms p50 %8.3f ms p99\n", bare.wallP50 * 1e3,
              bare.wallP99 * 1e3);
  std::printf("  season frames            : wall %8.3f ms p50 %8.3f ms p99 %8.3f ms slowest (frame %ld)\n",
              p50 * 1e3, p99 * 1e3, slowest * 1e3, worst);
  std::printf("  first frame              : %8.3f ms; then", first * 1e3);
  for (std::size_t k = 1; k < 6 && k < season.frames().size(); ++k) {
    std::printf(" %.1f", season.frames()[k] * 1e3);
  }
  std::printf(" ms\n");
  std::printf("  frames over %.0f ms        : %ld\n", kLongestFrame * 1e3, over);
  // The slowest frames after the first, and where they were.
  std::vector<long> slow;
  for (long k = 1; k < static_cast<long>(season.frames().size()); ++k) {
    if (season.frames()[static_cast<std::size_t>(k)] > kLongestFrame) {
      slow.push_back(k);
    }
  }
  for (std::size_t k = 0; k < slow.size() && k < 20; ++k) {
    const auto& w = season.where()[static_cast<std::size_t>(slow[k])];
    std::printf("    frame %6ld: %7.1f ms, scene %d%s, %.2f s into the season\n", slow[k],
                season.frames()[static_cast<std::size_t>(slow[k])] * 1e3, w.scene,
                w.loaded ? " (loaded in this frame)" : "", w.at);
  }
  if (!finished) {
    return 1;
  }
  if (over > 0 && loaded) {
    std::printf("  the machine is loaded (bare p99 %.1f ms): reported, not judged\n", bare.wallP99 * 1e3);
    return 0;
  }
  return over > 0 ? 1 : 0;
}

}  // namespace
}  // namespace crease

int main() {
  return crease::Run();
}

#else

int main() {
  std::printf("season_hitches: skipped, this build has no window backend\n");
  return 0;
}

#endif
