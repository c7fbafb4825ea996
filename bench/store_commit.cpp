// The end-of-frame commit of one changed key the way a match makes it, beside the floor the disk
// sets for it: one 4 KB pwrite + fdatasync of a file in the same folder.
//
// A match here is what the game does to the store between two starts of the process: the store is
// opened as the game opens it (so the WAL starts empty and grows as it does in play), then each ball
// writes "stopthat" as the roll starts and again as it ends, with frames that write nothing in
// between (the engine still calls Commit() at their end, where the store may fold its WAL back), and
// the panel switch at the innings break checkpoints as the game's does. Everything from the first
// commit to the last is timed, checkpoints included, and charged to the changed-key commits. After
// each match the reference runs as many syncs as the match made commits, so a busy spell of the
// disk weighs on both; the ratio is taken against those.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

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

constexpr int kBallsPerInnings = 24;
constexpr int kInnings = 2;
constexpr int kIdleFramesBetweenWrites = 3;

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

// The bare reference: `count` 4 KB pwrite+fdatasyncs overwriting one block in place; seconds taken.
double SyncProbe(int fd, int count) {
  static std::vector<char> block(4096, 'x');
  const auto start = std::chrono::steady_clock::now();
  for (int k = 0; k < count; ++k) {
    ++block[0];  // dirty the page again so every sync has work to do
    if (::pwrite(fd, block.data(), block.size(), 0) != static_cast<ssize_t>(block.size()) ||
        ::fdatasync(fd) != 0) {
      return -1;
    }
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_CommitInAMatch(benchmark::State& state) {
  const fs::path dataDir = BenchDir() / "data";
  SeedStore(dataDir);
  // After each match, as many syncs of the reference as the match made commits, untimed by the
  // framework: the disk's busy spells weigh on both alike.
  const int probe =
      ::open((BenchDir() / "interleaved-probe").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (probe < 0 || SyncProbe(probe, 1) < 0) {
    state.SkipWithError("cannot write the sync probe file");
    return;
  }
  double referenceSeconds = 0;
  std::int64_t commits = 0;
  for (auto _ : state) {
    state.PauseTiming();
    crease::StoreOpenResult opened = crease::OpenSqlitePrefStore(dataDir);
    if (!opened.store) {
      state.SkipWithError(opened.error.c_str());
      return;
    }
    crease::PrefStore& store = *opened.store;
    store.Checkpoint();  // the first scene load
    state.ResumeTiming();
    for (int innings = 0; innings < kInnings; ++innings) {
      for (int ball = 0; ball < kBallsPerInnings; ++ball) {
        for (int value : {1, 0}) {
          store.SetInt("stopthat", value);
          store.Commit();
          ++commits;
          for (int idle = 0; idle < kIdleFramesBetweenWrites; ++idle) {
            store.Commit();
          }
        }
      }
      store.Checkpoint();  // the summary panel at the innings break
    }
    state.PauseTiming();
    opened.store.reset();
    referenceSeconds += SyncProbe(probe, kInnings * kBallsPerInnings * 2);
    state.ResumeTiming();
  }
  ::close(probe);
  state.SetItemsProcessed(commits);
  state.counters["ref_us_per_sync"] =
      benchmark::Counter(referenceSeconds * 1e6 / static_cast<double>(commits));
  state.counters["us_per_commit"] = benchmark::Counter(
      static_cast<double>(commits), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CommitInAMatch)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_Fdatasync4KB(benchmark::State& state) {
  crease::bench::Fdatasync4KB(state, BenchDir() / "sync-probe");
}
BENCHMARK(BM_Fdatasync4KB)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(1.0);

// Prints as usual and keeps each benchmark's figures for the closing lines.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        const auto counter = run.counters.find("us_per_commit");
        // kInvert gives seconds per commit.
        microseconds_[run.benchmark_name()] =
            counter != run.counters.end() ? counter->second.value * 1e6 : run.GetAdjustedRealTime();
        if (const auto ref = run.counters.find("ref_us_per_sync"); ref != run.counters.end()) {
          interleavedSyncUs_ = ref->second.value;
        }
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  double Find(const std::string& prefix) const {
    for (const auto& [name, us] : microseconds_) {
      if (name.rfind(prefix, 0) == 0) {
        return us;
      }
    }
    return 0;
  }
  double interleavedSyncUs() const { return interleavedSyncUs_; }

 private:
  std::map<std::string, double> microseconds_;
  double interleavedSyncUs_ = 0;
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
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  const double commit = reporter.Find("BM_CommitInAMatch");
  const double sync = reporter.Find("BM_Fdatasync4KB");
  const double interleaved = reporter.interleavedSyncUs();
  std::printf("folder: %s\n", BenchDir().c_str());
  std::printf("commit of one changed key in a match, checkpoints included: %.1f us\n", commit);
  std::printf("4 KB pwrite+fdatasync: %.1f us between the matches, %.1f us on its own\n", interleaved, sync);
  if (commit > 0 && interleaved > 0) {
    std::printf("commit/fdatasync ratio: %.2f (%.2f against the fdatasync on its own)\n",
                commit / interleaved, sync > 0 ? commit / sync : 0.0);
  }
  std::error_code ec;
  fs::remove_all(BenchDir(), ec);
  return 0;
}
