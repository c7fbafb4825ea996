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
// Work of the game's that slows the disk for whatever comes next (a file's times read, say, which
// makes its next write dirty the inode) would slow that reference sync too and hide itself, so each
// commit is followed by two reference syncs: the first comes right after the game's work, the second
// only after the first. Each gives its own whole-match ratios, and the ratio printed last is the
// larger of the two medians. (Syncs in a row after the match would dodge the same trap, but they
// meet other seconds of the disk than the game's commits did, and its busy spells then swamp the
// figure.)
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

#include "bench/ScratchFolder.h"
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
  static const fs::path dir = crease::bench::NewScratchFolder();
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
  double referenceSeconds = 0;  // the first sync after each commit
  double secondSeconds = 0;     // the second, which follows only the first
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

// One match's commits, each followed by two reference syncs.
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
        const double second = reference.Sync();
        if (sync <= 0 || second <= 0) {
          return false;
        }
        figures.gameSeconds += game;
        figures.referenceSeconds += sync;
        figures.secondSeconds += second;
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
    std::vector<double> gameUs, firstUs, secondUs, firstRatios, secondRatios, paired;
    for (const MatchFigures& match : matches) {
      gameUs.push_back(match.gameSeconds * 1e6 / match.commits);
      firstUs.push_back(match.referenceSeconds * 1e6 / match.commits);
      secondUs.push_back(match.secondSeconds * 1e6 / match.commits);
      firstRatios.push_back(match.gameSeconds / match.referenceSeconds);
      secondRatios.push_back(match.gameSeconds / match.secondSeconds);
      paired.insert(paired.end(), match.pairedRatios.begin(), match.pairedRatios.end());
    }
    auto minOf = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
    std::printf("%zu matches of %d changed-key commits\n", matches.size(), matches.front().commits);
    std::printf("commit of one changed key in a match, checkpoints included: median %.1f us (min %.1f)\n",
                Median(gameUs), minOf(gameUs));
    std::printf(
        "4 KB pwrite+fdatasync: right after each commit median %.1f us (min %.1f); the one after it "
        "%.1f (min %.1f); on its own %.1f\n",
        Median(firstUs), minOf(firstUs), Median(secondUs), minOf(secondUs), reporter.syncUs());
    for (auto* ratios : {&firstRatios, &secondRatios}) {
      std::sort(ratios->begin(), ratios->end());
      const auto half = static_cast<long>(ratios->size() / 2);
      std::printf("whole-match ratios against the sync %s: min %.2f, quartiles %.2f %.2f %.2f, max %.2f\n",
                  ratios == &firstRatios ? "right after" : "one later", ratios->front(),
                  Median({ratios->begin(), ratios->begin() + half}), Median(*ratios),
                  Median({ratios->end() - half, ratios->end()}), ratios->back());
    }
    std::printf("single commits over the sync right after them (few hold a checkpoint): median %.2f\n",
                Median(paired));
    std::printf("commit/fdatasync ratio: %.2f (the larger median of the whole-match ratios; goal 1.5)\n",
                std::max(Median(firstRatios), Median(secondRatios)));
  }
  std::error_code ec;
  fs::remove_all(BenchDir(), ec);
  return 0;
}
