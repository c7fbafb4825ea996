// The end-of-frame commit of one changed key, beside the floor the disk sets for it: one fdatasync
// of a 4 KB file in the same folder. A commit with synchronous=FULL in WAL mode should cost about
// one sync of the WAL; the closing line says how close it comes.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/store/OpenPrefStore.h"
#include "engine/store/PrefStore.h"

namespace {

namespace fs = std::filesystem;

const fs::path& BenchDir() {
  static const fs::path dir = [] {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/crease-bench-XXXXXX";
    return ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
  }();
  return dir;
}

void BM_CommitOneChangedKey(benchmark::State& state) {
  crease::StoreOpenResult opened = crease::OpenSqlitePrefStore(BenchDir() / "data");
  if (!opened.store) {
    state.SkipWithError(opened.error.c_str());
    return;
  }
  crease::PrefStore& store = *opened.store;
  // A store the size of a season's worth of records, so the key lands in a real b-tree.
  for (int i = 0; i < 300; ++i) {
    store.SetInt("stat_" + std::to_string(i), i);
  }
  store.Commit();
  store.Checkpoint();
  int coins = 0;
  for (auto _ : state) {
    store.SetInt("coins", ++coins);
    store.Commit();
    // The game checkpoints at scene loads and panel switches; do the same now and then, off the clock.
    if (coins % 100 == 0) {
      state.PauseTiming();
      store.Checkpoint();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_CommitOneChangedKey)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_Fdatasync4KB(benchmark::State& state) {
  const fs::path file = BenchDir() / "sync-probe";
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    state.SkipWithError("cannot create the sync probe file");
    return;
  }
  std::vector<char> block(4096, 'x');
  if (::pwrite(fd, block.data(), block.size(), 0) != static_cast<ssize_t>(block.size())) {
    state.SkipWithError("cannot write the sync probe file");
  }
  ::fdatasync(fd);
  char tick = 0;
  for (auto _ : state) {
    block[0] = ++tick;  // dirty the page again so every sync has work to do
    if (::pwrite(fd, block.data(), block.size(), 0) != static_cast<ssize_t>(block.size()) ||
        ::fdatasync(fd) != 0) {
      state.SkipWithError("write or fdatasync failed");
      break;
    }
  }
  ::close(fd);
}
BENCHMARK(BM_Fdatasync4KB)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Prints as usual and keeps each benchmark's time per iteration for the closing line.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        microseconds_[run.benchmark_name()] = run.GetAdjustedRealTime();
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

 private:
  std::map<std::string, double> microseconds_;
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

  const double commit = reporter.Find("BM_CommitOneChangedKey");
  const double sync = reporter.Find("BM_Fdatasync4KB");
  std::printf("folder: %s\n", BenchDir().c_str());
  std::printf("commit of one changed key: %.1f us, fdatasync of 4 KB: %.1f us\n", commit, sync);
  if (commit > 0 && sync > 0) {
    std::printf("commit/fdatasync ratio: %.2f\n", commit / sync);
  }
  std::error_code ec;
  fs::remove_all(BenchDir(), ec);
  return 0;
}
