// Hitches over a whole quick-play season in the window: a scripted user taps each button the
// moment it can (the die as soon as it comes back) through the league matches, the final and the
// season-end panel, while every frame is drawn and swapped as the player's would be. Records every
// frame's wall time and reports the slowest; fails when any frame after the first took longer
// than 50 ms of the time the machine gave it. A process beside it that only sleeps notes the
// machine's own stalls (a virtual machine's host busy elsewhere holds up a process that does
// nothing as well): a frame's time inside them is reported and not held against the game. On a
// loaded machine (its bare clear-and-swap frame already slow) it only reports, as the figure then
// says more about the machine than the game. With no display it prints a note and succeeds, so a
// headless machine can run every benchmark.
#include <cstdio>

#if CREASE_HAS_WINDOW

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "bench/DrawnGame.h"
#include "bench/MachineStalls.h"
#include "bench/SeasonScript.h"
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

// Every frame of the season, drawn and timed, with where it was.
class DrawnFrames {
 public:
  explicit DrawnFrames(bench::DrawnGame& game) : game_(game), engine_(*game.engine) {}

  // Draws and swaps one frame, and records its wall time and scene.
  void Frame() {
    const double start = bench::Seconds(CLOCK_MONOTONIC);
    bench::DrawnGame::FrameParts parts;
    game_.DrawnFrame(kStepUs, &parts);
    starts_.push_back(start);
    frames_.push_back(bench::Seconds(CLOCK_MONOTONIC) - start);
    parts_.push_back(parts);
    const int scene = engine_.ActiveSceneIndex();
    where_.push_back(
        {scene, where_.empty() || where_.back().scene != scene, static_cast<double>(engine_.nowUs()) / 1e6});
    if (frames_.size() > 1 && frames_.back() > kLongestFrame) {
      // With its start on the monotonic clock, to find it in a profile taken with that clock.
      std::fprintf(stderr, "season_hitches: frame %zu took %.1f ms, from %.6f s\n", frames_.size() - 1,
                   frames_.back() * 1e3, start);
    }
  }

  const std::vector<double>& frames() const { return frames_; }
  const std::vector<double>& starts() const { return starts_; }  // CLOCK_MONOTONIC seconds
  // Where each frame was: the scene shown, and whether the frame loaded it.
  struct Where {
    int scene = 0;
    bool loaded = false;
    double at = 0;  // seconds of game time
  };
  const std::vector<Where>& where() const { return where_; }
  const std::vector<bench::DrawnGame::FrameParts>& parts() const { return parts_; }

 private:
  bench::DrawnGame& game_;
  Engine& engine_;
  std::vector<double> frames_;
  std::vector<double> starts_;
  std::vector<Where> where_;
  std::vector<bench::DrawnGame::FrameParts> parts_;
};

int Run() {
  // Forked before the window and the driver's threads exist.
  bench::MachineStalls machine;
  bench::DrawnGame game;
  if (const auto stop = game.Open("season_hitches", 0)) {
    return *stop;
  }
  const bench::Cost bare = bench::Measure([&] { game.BareFrame(); }, 300);
  DrawnFrames season(game);
  bench::ScriptedSeason script("season_hitches", *game.engine, [&season] { season.Frame(); });
  script.Start(*game.content.content, kQuickPlayMode);
  const bool finished = script.PlaySeason();
  const std::vector<bench::MachineStalls::Stall>& stalls = machine.Finish();

  std::vector<double> frames = season.frames();
  // Each frame's time inside the machine's stalls, and the rest, which is the game's.
  std::vector<double> held(frames.size());
  for (std::size_t k = 0; k < frames.size(); ++k) {
    held[k] = bench::MachineStalls::Overlap(stalls, season.starts()[k], frames[k]);
  }
  const long worst = static_cast<long>(std::max_element(frames.begin() + 1, frames.end()) - frames.begin());
  long over = 0, overOwn = 0;
  for (std::size_t k = 1; k < frames.size(); ++k) {
    over += frames[k] > kLongestFrame ? 1 : 0;
    overOwn += frames[k] - held[k] > kLongestFrame ? 1 : 0;
  }
  double stalled = 0, longestStall = 0;
  for (const auto& s : stalls) {
    stalled += s.length;
    longestStall = std::max(longestStall, s.length);
  }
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
  if (machine.watched()) {
    std::printf(
        "  machine stalls           : %zu over %.0f ms, %.1f ms in all, longest %.1f ms (sleepers held up)\n",
        stalls.size(), bench::MachineStalls::kThreshold * 1e3, stalled * 1e3, longestStall * 1e3);
  }
  std::printf("  frames over %.0f ms        : %ld; %ld of them over it outside the machine's stalls\n",
              kLongestFrame * 1e3, over, overOwn);
  // The slowest frames after the first, and where they were.
  std::vector<long> slow;
  for (long k = 1; k < static_cast<long>(season.frames().size()); ++k) {
    if (season.frames()[static_cast<std::size_t>(k)] > kLongestFrame) {
      slow.push_back(k);
    }
  }
  // Where each one's time went: a frame whose process spent far less CPU than its wall time was
  // waiting (on the display, or for a turn on a busy machine) rather than working.
  for (std::size_t k = 0; k < slow.size() && k < 20; ++k) {
    const auto at = static_cast<std::size_t>(slow[k]);
    const auto& w = season.where()[at];
    const auto& p = season.parts()[at];
    std::printf(
        "    frame %6ld: %7.1f ms, scene %d%s, %.2f s into the season; events %.1f, game %.1f, draw %.1f,"
        " swap %.1f ms; process CPU %.1f ms; in machine stalls %.1f ms\n",
        slow[k], season.frames()[at] * 1e3, w.scene, w.loaded ? " (loaded in this frame)" : "", w.at,
        p.events * 1e3, p.game * 1e3, p.draw * 1e3, p.swap * 1e3, p.processCpu * 1e3, held[at] * 1e3);
  }
  if (!finished) {
    return 1;
  }
  if (overOwn > 0 && loaded) {
    std::printf("  the machine is loaded (bare p99 %.1f ms): reported, not judged\n", bare.wallP99 * 1e3);
    return 0;
  }
  return overOwn > 0 ? 1 : 0;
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
