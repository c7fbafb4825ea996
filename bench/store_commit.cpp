// The end-of-frame commit of one changed key the way a match makes it, beside the floor the disk
// sets for it: one 4 KB pwrite + fdatasync of a file in the same folder.
//
// A match here is what the game does to the store between two starts of the process: the store is
// opened as the game opens it (its WAL as the last run left it), then each ball writes "stopthat" as
// the roll starts and again as it ends, with frames that write nothing in between (the engine still
// calls Commit() at their end, where the store may fold its WAL back), and the panel switch at the
// innings break checkpoints as the game's does. Everything from the first scene load's checkpoint to
// the last commit is timed, checkpoints included, and charged to the changed-key commits.
//
// The disk's busy spells (other programs' builds and syncs) are as large as the gap being measured,
// so the reference runs interleaved with the game: right after each changed-key commit and the idle
// frames that follow it, one reference sync. Each match then gives a ratio of its own (the game's
// time over the reference's, both summed over the same seconds), and the figure is the median of
// those ratios over many matches: a spell that hits one match moves one sample, not the answer.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/SyncReference.h"

#include "engine/store/OpenPrefStore.h"
#include "engine/store/PrefStore.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kBallsPerInnings = 24;
constexpr int kInnings = 2;
constexpr int kIdleFramesBetweenWrites = 3;
constexpr int kMatches = 61;

const fs::path& BenchDir() {
  static const fs::path dir = [] {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/crease-bench-XXXXXX";
    return ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
  }();
  return dir;
}

// A store the size of a season's worth of records, so the key lands in a real b-tree.
void SeedStore(const fs::path& dataDir) {
  crease::StoreOpenResult opened = crease::OpenSqlitePrefStore(dataDir);
  if (opened.store) {
    for (int i = 0; i < 300; ++i) {
      opened.store->SetInt("stat_" + std::to_string(i), i);
    }
    opened.store->SetString("GameData1", std::string(1800, 'g'));
    opened.store->Commit();
  }
}

// The bare reference: one 4 KB block overwritten in place and synced.
class SyncReference {
 public:
  explicit SyncReference(const fs::path& file)
      : fd_(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600)), block_(4096, 'x') {
    ok_ = fd_ >= 0 && Sync() >= 0;
  }
  ~SyncReference() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  bool ok() const { return ok_; }
  // Seconds taken, or -1.
  double Sync() {
    const auto start = Clock::now();
    ++block_[0];  // dirty the page again so every sync has work to do
    if (::pwrite(fd_, block_.data(), block_.size(), 0) != static_cast<ssize_t>(block_.size()) ||
        ::fdatasync(fd_) != 0) {
      return -1;
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
  }

 private:
  int fd_;
  std::vector<char> block_;
  bool ok_ = false;
};

struct MatchFigures {
  double gameSeconds = 0;
  double referenceSeconds = 0;
  int commits = 0;
  std::vector<double> pairedRatios;  // each changed-key commit (with its idle frames) over its sync
};

std::vector<MatchFigures>& Matches() {
  static std::vector<MatchFigures> matches;
  return matches;
}

double Median(std::vector<double> values) {
  if (values.empty()) {
    return 0;
  }
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// One match's commits, each followed by one reference sync.
bool PlayMatch(crease::PrefStore& store, SyncReference& reference, MatchFigures& figures) {
  for (int innings = 0; innings < kInnings; ++innings) {
    for (int ball = 0; ball < kBallsPerInnings; ++ball) {
      for (int value : {1, 0}) {
        const auto start = Clock::now();
        store.SetInt("stopthat", value);
        store.Commit();
        for (int idle = 0; idle < kIdleFramesBetweenWrites; ++idle) {
          store.Commit();
        }
        if (ball == kBallsPerInnings - 1 && value == 0) {
          store.Checkpoint();  // the summary panel at the innings break
        }
        const double game = std::chrono::duration<double>(Clock::now() - start).count();
        const double sync = reference.Sync();
        if (sync <= 0) {
          return false;
        }
        figures.gameSeconds += game;
        figures.referenceSeconds += sync;
        figures.pairedRatios.push_back(game / sync);
        ++figures.commits;
      }
    }
  }
  return true;
}

void BM_CommitInAMatch(benchmark::State& state) {
  const fs::path dataDir = BenchDir() / "data";
  SeedStore(dataDir);
  SyncReference reference(BenchDir() / "interleaved-probe");
  if (!reference.ok()) {
    state.SkipWithError("cannot write the sync probe file");
    return;
  }
  Matches().clear();
  for (auto _ : state) {
    crease::StoreOpenResult opened = crease::OpenSqlitePrefStore(dataDir);
    if (!opened.store) {
      state.SkipWithError(opened.error.c_str());
      return;
    }
    // The first scene load's checkpoint is charged to the match too; the open and the close (the
    // game's start and quit) are not.
    MatchFigures figures;
    const auto start = Clock::now();
    opened.store->Checkpoint();
    figures.gameSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!PlayMatch(*opened.store, reference, figures)) {
      state.SkipWithError("write or fdatasync of the reference failed");
      return;
    }
    opened.store.reset();
    state.SetIterationTime(figures.gameSeconds);
    Matches().push_back(std::move(figures));
  }
  std::vector<double> ratios, gameUs, referenceUs;
  for (const MatchFigures& match : Matches()) {
    ratios.push_back(match.gameSeconds / match.referenceSeconds);
    gameUs.push_back(match.gameSeconds * 1e6 / match.commits);
    referenceUs.push_back(match.referenceSeconds * 1e6 / match.commits);
  }
  state.counters["us_per_commit"] = Median(gameUs);
  state.counters["ref_us_per_sync"] = Median(referenceUs);
  state.counters["ratio"] = Median(ratios);
}
BENCHMARK(BM_CommitInAMatch)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kMatches);

void BM_Fdatasync4KB(benchmark::State& state) {
  crease::bench::Fdatasync4KB(state, BenchDir() / "sync-probe");
}
BENCHMARK(BM_Fdatasync4KB)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(1.0);

// Prints as usual and keeps the reference's own figure for the closing lines.
class SyncReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred &&
          run.benchmark_name().rfind("BM_Fdatasync4KB", 0) == 0) {
        syncUs_ = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  double syncUs() const { return syncUs_; }

 private:
  double syncUs_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  if (BenchDir().empty()) {
    std::fprintf(stderr, "cannot create a scratch folder for the benchmark\n");
    return 1;
  }
  SyncReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::printf("folder: %s\n", BenchDir().c_str());
  const std::vector<MatchFigures>& matches = Matches();
  if (!matches.empty()) {
    std::vector<double> ratios, gameUs, referenceUs, paired;
    double game = 0, reference = 0;
    for (const MatchFigures& match : matches) {
      ratios.push_back(match.gameSeconds / match.referenceSeconds);
      gameUs.push_back(match.gameSeconds * 1e6 / match.commits);
      referenceUs.push_back(match.referenceSeconds * 1e6 / match.commits);
      paired.insert(paired.end(), match.pairedRatios.begin(), match.pairedRatios.end());
      game += match.gameSeconds;
      reference += match.referenceSeconds;
    }
    std::printf("%zu matches of %d changed-key commits, each commit followed by one reference sync\n",
                matches.size(), matches.front().commits);
    std::printf("commit of one changed key in a match, checkpoints included: median %.1f us (min %.1f)\n",
                Median(gameUs), *std::min_element(gameUs.begin(), gameUs.end()));
    std::printf("4 KB pwrite+fdatasync interleaved with it: median %.1f us (min %.1f); on its own %.1f us\n",
                Median(referenceUs), *std::min_element(referenceUs.begin(), referenceUs.end()),
                reporter.syncUs());
    std::sort(ratios.begin(), ratios.end());
    const auto half = static_cast<long>(ratios.size() / 2);
    std::printf("whole-match ratios: min %.2f, quartiles %.2f %.2f %.2f, max %.2f; all matches summed %.2f\n",
                ratios.front(), Median({ratios.begin(), ratios.begin() + half}), Median(ratios),
                Median({ratios.end() - half, ratios.end()}), ratios.back(), game / reference);
    std::printf("single commits over their own sync (checkpoints fall in few of them): median %.2f\n",
                Median(paired));
    std::printf("commit/fdatasync ratio: %.2f (median of the whole-match ratios; goal 1.5)\n",
                Median(ratios));
  }
  std::error_code ec;
  fs::remove_all(BenchDir(), ec);
  return 0;
}
