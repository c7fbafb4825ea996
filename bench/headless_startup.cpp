// Headless start-up as the player (or a script) meets it: `crease --version`, and `crease
// --headless --drive` from process start to its first answer (content loaded, store opened, the
// splash scene built), each beside a bare C program that does the same in the same run (prints a
// line; answers its first line), a few alternating runs each. Prints median and best, and ratios.
//
//   bench_headless_startup [--crease PATH] [--runs N]   (PATH defaults to the crease beside bench/)
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/ChildProcess.h"

namespace {

using crease::bench::Summarise;
using crease::bench::Summary;
using crease::bench::TimeFirstLine;

constexpr int kDefaultRuns = 15;

void Print(const char* what, const Summary& bare, const Summary& game) {
  std::printf("  %s\n", what);
  std::printf("    bare C program : %8.2f ms median  %8.2f ms best\n", bare.median * 1e3, bare.best * 1e3);
  std::printf("    crease         : %8.2f ms median  %8.2f ms best\n", game.median * 1e3, game.best * 1e3);
  std::printf("    ratio          : %8.2f x median   %8.2f x best\n", game.median / bare.median,
              game.best / bare.best);
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  std::string crease = (self.parent_path().parent_path() / "crease").string();
  const std::string bare = (self.parent_path() / "bench_bare_answer").string();
  int runs = kDefaultRuns;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--crease") == 0) {
      crease = argv[i + 1];
    } else if (std::strcmp(argv[i], "--runs") == 0) {
      runs = std::clamp(std::atoi(argv[i + 1]), 1, 200);
    }
  }
  if (access(crease.c_str(), X_OK) != 0 || access(bare.c_str(), X_OK) != 0) {
    std::printf("headless_startup: skipped, no game at %s or no bare program at %s\n", crease.c_str(),
                bare.c_str());
    return 0;
  }
  signal(SIGPIPE, SIG_IGN);  // a child that dies early must not take the benchmark with it
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("crease-headless-startup-" + std::to_string(getpid()));

  std::vector<double> bareVersion, gameVersion, bareAnswer, gameAnswer;
  for (int k = 0; k < runs; ++k) {
    // Alternated, so a slow spell of the machine weighs on both alike.
    bareVersion.push_back(TimeFirstLine({bare, "--version"}, nullptr));
    gameVersion.push_back(TimeFirstLine({crease, "--version"}, nullptr));
    bareAnswer.push_back(TimeFirstLine({bare}, "scene\n"));
    gameAnswer.push_back(
        TimeFirstLine({crease, "--headless", "--drive", "--data-dir", data.string()}, "scene\n"));
  }
  std::filesystem::remove_all(data);
  const Summary bv = Summarise(bareVersion), gv = Summarise(gameVersion);
  const Summary ba = Summarise(bareAnswer), ga = Summarise(gameAnswer);
  if (!bv.ok || !ba.ok) {
    std::printf("headless_startup: the bare program did not run\n");
    return 1;
  }
  if (!gv.ok || !ga.ok) {
    std::printf("headless_startup: the game did not answer\n");
    return 1;
  }
  std::printf("headless_startup: %d runs each\n", runs);
  Print("--version, start to exit's line", bv, gv);
  Print("--headless --drive, start to the first answer", ba, ga);
  return 0;
}
