// From process start to the first drawn frame: `crease` beside a bare program that opens a GLFW
// window and draws one frame, both started as child processes on the current display, a few
// alternating runs each. The game's first frame is taken as the moment its driver answers the
// first command, which it reads only once the splash has been drawn and shown. The game is timed
// as a player starts it, with its data folder's cache made by an earlier start (saved games
// removed, so each run is a first run of the menu), and once more as the very first start, with no
// data folder at all. It also reads the headless game's resident memory in a quick-play match
// (from /proc/PID/status, after the journey a script takes there and a few balls). With no
// display it prints a note after the headless part and succeeds, so a headless machine can run
// every benchmark.
//
//   bench_startup [--crease PATH] [--runs N]    (PATH defaults to the crease beside bench/)
#include <fcntl.h>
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

#if CREASE_HAS_WINDOW

#define GLFW_INCLUDE_NONE
#include <GLES3/gl3.h>
#include <GLFW/glfw3.h>

#include "bench/ChildProcess.h"

namespace {

using crease::bench::Child;
using crease::bench::Now;
using crease::bench::Summarise;
using crease::bench::Summary;

constexpr int kDefaultRuns = 5;
constexpr const char* kBareFlag = "--bare-window";

// The bare program: a window with an OpenGL ES 3.0 context, as the game asks for, one cleared
// frame shown, then a line on standard output.
int BareWindow() {
  if (glfwInit() != GLFW_TRUE) {
    return 1;
  }
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  GLFWwindow* window = glfwCreateWindow(1280, 720, "bare", nullptr, nullptr);
  if (window == nullptr) {
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    window = glfwCreateWindow(1280, 720, "bare", nullptr, nullptr);
  }
  if (window == nullptr) {
    glfwTerminate();
    return 1;
  }
  glfwMakeContextCurrent(window);
  glClearColor(0.1f, 0.3f, 0.2f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glfwSwapBuffers(window);
  std::fputs("drawn\n", stdout);
  std::fflush(stdout);
  glfwDestroyWindow(window);
  glfwTerminate();
  return 0;
}

// Seconds from starting the bare program to its frame being shown; negative on failure.
double TimeBare(const std::string& self) {
  const double start = Now();
  Child c = Child::Start({self, kBareFlag});
  std::string line;
  const bool drawn = c.pid > 0 && c.ReadLine(line) && line == "drawn";
  const double seconds = Now() - start;
  return c.Finish() == 0 && drawn ? seconds : -1;
}

// Seconds from starting the game to its driver's first answer; negative on failure. `fresh`
// starts with no data folder; otherwise only the saved games are removed and the cache stays.
double TimeGame(const std::string& crease, const std::filesystem::path& dataDir, bool fresh) {
  crease::bench::ReadyDataFolder(dataDir, fresh);
  const double start = Now();
  Child c = Child::Start({crease, "--drive", "--data-dir", dataDir.string(), "--seed", "1"});
  std::string line;
  const bool answered = c.pid > 0 && c.Send("scene\n") && c.ReadLine(line) && line.starts_with("ok");
  const double seconds = Now() - start;
  c.Send("quit\n");
  const int status = c.Finish();
  return answered && status == 0 ? seconds : -1;
}

// The headless game's resident memory in a quick-play match, after a few balls, as a player's
// script would bring it there; false when the journey fails.
bool HeadlessMatchMemory(const std::string& crease, const std::filesystem::path& dataDir, double& rssMb,
                         double& peakMb) {
  std::filesystem::remove_all(dataDir);
  Child c = Child::Start({crease, "--headless", "--drive", "--data-dir", dataDir.string(), "--seed", "1"});
  std::string line;
  bool ok = c.pid > 0;
  for (const char* command : crease::bench::kIntoAQuickPlayMatch) {
    ok = ok && c.Send((std::string(command) + "\n").c_str()) && c.ReadLine(line) && line.starts_with("ok");
  }
  // An ad may come up on leaving the table; it is closed. Then a few balls.
  if (ok && c.Send("active */InterstitialAd\n") && c.ReadLine(line) && line == "ok true") {
    ok = c.Send("wait */InterstitialAd/AdClose 15\n") && c.ReadLine(line) &&
         c.Send("click */InterstitialAd/AdClose\n") && c.ReadLine(line);
  }
  for (int ball = 0; ok && ball < 6; ++ball) {
    ok = c.Send("wait */dicebutton 10\n") && c.ReadLine(line) && c.Send("click */dicebutton\n") &&
         c.ReadLine(line) && c.Send("step 2\n") && c.ReadLine(line);
  }
  if (ok) {
    rssMb = c.StatusMb("VmRSS:");
    peakMb = c.StatusMb("VmHWM:");
  }
  c.Send("quit\n");
  c.Finish();
  return ok && rssMb > 0;
}

int Run(int argc, char** argv) {
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::string crease = (std::filesystem::path(self).parent_path().parent_path() / "crease").string();
  int runs = kDefaultRuns;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--crease") == 0) {
      crease = argv[i + 1];
    } else if (std::strcmp(argv[i], "--runs") == 0) {
      runs = std::clamp(std::atoi(argv[i + 1]), 1, 100);
    }
  }
  if (access(crease.c_str(), X_OK) != 0) {
    std::printf("startup: skipped, no game at %s (build the crease target, or pass --crease PATH)\n",
                crease.c_str());
    return 0;
  }
  signal(SIGPIPE, SIG_IGN);  // a child that dies early must not take the benchmark with it
  const std::filesystem::path dataDir =
      std::filesystem::temp_directory_path() / ("crease-startup-" + std::to_string(getpid()));

  // Headless: the memory in a match (its start-up is bench_headless_startup's).
  double rss = 0, peak = 0;
  if (HeadlessMatchMemory(crease, dataDir, rss, peak)) {
    std::printf("startup, headless: resident in a match %.1f MB (peak %.1f MB; goal 20 MB)\n", rss, peak);
  } else {
    std::printf("startup, headless: the journey into a match failed\n");
  }

  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') {
    std::filesystem::remove_all(dataDir);
    std::printf("startup: the window part is skipped, no DISPLAY to open windows on\n");
    return 0;
  }

  std::vector<double> bare, game, first;
  TimeGame(crease, dataDir, true);  // makes the cache a player's later starts find
  for (int k = 0; k < runs; ++k) {
    // Alternated, so a slow spell of the machine weighs on all alike.
    bare.push_back(TimeBare(self));
    game.push_back(TimeGame(crease, dataDir, false));
    first.push_back(TimeGame(crease, dataDir, true));
  }
  std::filesystem::remove_all(dataDir);
  const Summary b = Summarise(bare), g = Summarise(game), f = Summarise(first);
  if (!b.ok) {
    std::printf("startup: skipped, the bare window could not be opened on %s\n", display);
    return 0;
  }
  if (!g.ok || !f.ok) {
    std::printf("startup: the game did not draw its first frame on %s\n", display);
    return 1;
  }
  std::printf("startup: start to first drawn frame, %d runs each, on %s\n", runs, display);
  std::printf("  bare GLFW window      : %8.1f ms median  %8.1f ms best\n", b.median * 1e3, b.best * 1e3);
  std::printf("  crease                : %8.1f ms median  %8.1f ms best\n", g.median * 1e3, g.best * 1e3);
  std::printf("  ratio                 : %8.2f x median   %8.2f x best\n", g.median / b.median,
              g.best / b.best);
  std::printf("  crease, first start   : %8.1f ms median  %8.1f ms best\n", f.median * 1e3, f.best * 1e3);
  std::printf("  ratio, first start    : %8.2f x median   %8.2f x best\n", f.median / b.median,
              f.best / b.best);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], kBareFlag) == 0) {
    return BareWindow();
  }
  return Run(argc, argv);
}

#else

int main() {
  std::printf("startup: skipped, this build has no window backend\n");
  return 0;
}

#endif
