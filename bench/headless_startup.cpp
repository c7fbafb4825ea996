// Headless start-up as the player (or a script) meets it: `crease --version`, and `crease
// --headless --drive` from process start to its first answer (content loaded, store opened, the
// splash scene built), each beside a bare C program that does the same in the same run (prints a
// line; answers its first line), a few alternating runs each. Prints median and best, and ratios.
//
//   bench_headless_startup [--crease PATH] [--runs N]   (PATH defaults to the crease beside bench/)
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kDefaultRuns = 15;
constexpr int kTimeoutMs = 30'000;

double Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Starts `argv`, optionally sends `input`, and returns the seconds until its first output line has
// arrived; negative on failure or time-out. The child is then let go (its input closed) and waited
// for, outside the time measured. Its error output is discarded.
double TimeFirstLine(const std::vector<std::string>& argv, const char* input) {
  int toChild[2], fromChild[2];
  if (pipe(toChild) != 0) {
    return -1;
  }
  if (pipe(fromChild) != 0) {
    close(toChild[0]);
    close(toChild[1]);
    return -1;
  }
  const double start = Now();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(toChild[0], 0);
    dup2(fromChild[1], 1);
    if (std::FILE* null = std::freopen("/dev/null", "w", stderr); null == nullptr) {
      _exit(126);
    }
    close(toChild[1]);
    close(fromChild[0]);
    std::vector<char*> args;
    for (const std::string& a : argv) {
      args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  close(toChild[0]);
  close(fromChild[1]);
  bool ok = pid > 0;
  if (ok && input != nullptr) {
    const std::size_t n = std::strlen(input);
    ok = write(toChild[1], input, n) == static_cast<ssize_t>(n);
  }
  bool line = false;
  char ch = 0;
  while (ok && !line) {
    pollfd p{fromChild[0], POLLIN, 0};
    ok = poll(&p, 1, kTimeoutMs) > 0 && read(fromChild[0], &ch, 1) == 1;
    line = ok && ch == '\n';
  }
  const double seconds = Now() - start;
  close(toChild[1]);  // a driven game quits at the end of its input
  int status = 0;
  if (pid > 0) {
    const double until = Now() + kTimeoutMs / 1000.0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
      if (Now() > until) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        break;
      }
      usleep(1000);
    }
  }
  close(fromChild[0]);
  const bool exited = pid > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return line && exited ? seconds : -1;
}

struct Summary {
  double best = 0, median = 0;
  bool ok = false;
};

Summary Summarise(std::vector<double> runs) {
  if (runs.empty() || *std::min_element(runs.begin(), runs.end()) < 0) {
    return {};
  }
  std::sort(runs.begin(), runs.end());
  return {runs.front(), runs[runs.size() / 2], true};
}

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
