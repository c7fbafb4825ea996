// From process start to the first drawn frame: `crease` beside a bare program that opens a GLFW
// window and draws one frame, both started as child processes on the current display, a few
// alternating runs each. The game's first frame is taken as the moment its driver answers the
// first command, which it reads only once the splash has been drawn and shown. The game is timed
// as a player starts it, with its data folder's cache made by an earlier start (saved games
// removed, so each run is a first run of the menu), and once more as the very first start, with no
// data folder at all. With no display it prints a note and
// succeeds, so a headless machine can run every benchmark.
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

namespace {

constexpr int kDefaultRuns = 5;
constexpr int kTimeoutMs = 60'000;
constexpr const char* kBareFlag = "--bare-window";

double Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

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

// A child with its standard input and output on pipes and its error output discarded.
struct Child {
  pid_t pid = -1;
  int in = -1;   // we write its input
  int out = -1;  // we read its output

  static Child Start(const std::vector<std::string>& argv) {
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0) {
      return {};
    }
    if (pipe(fromChild) != 0) {
      close(toChild[0]);
      close(toChild[1]);
      return {};
    }
    Child c;
    c.pid = fork();
    if (c.pid == 0) {
      dup2(toChild[0], 0);
      dup2(fromChild[1], 1);
      const int devnull = open("/dev/null", O_WRONLY);
      dup2(devnull, 2);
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
    c.in = toChild[1];
    c.out = fromChild[0];
    if (c.pid < 0) {
      c.Close();
    }
    return c;
  }

  bool Send(const char* line) const {
    const std::size_t n = std::strlen(line);
    return write(in, line, n) == static_cast<ssize_t>(n);
  }

  // The next line of output, or false on its end or a time-out.
  bool ReadLine(std::string& line) const {
    line.clear();
    char ch = 0;
    for (;;) {
      pollfd p{out, POLLIN, 0};
      if (poll(&p, 1, kTimeoutMs) <= 0) {
        return false;
      }
      const ssize_t n = read(out, &ch, 1);
      if (n <= 0) {
        return false;
      }
      if (ch == '\n') {
        return true;
      }
      line += ch;
    }
  }

  int Finish() {
    if (in >= 0) {
      close(in);
      in = -1;
    }
    int status = 0;
    if (pid > 0) {
      // A child that has not gone within the time-out is stopped: a benchmark never hangs.
      const double until = Now() + kTimeoutMs / 1000.0;
      while (waitpid(pid, &status, WNOHANG) == 0) {
        if (Now() > until) {
          kill(pid, SIGKILL);
          waitpid(pid, &status, 0);
          break;
        }
        usleep(2000);
      }
      pid = -1;
    }
    Close();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  void Close() {
    for (int* fd : {&in, &out}) {
      if (*fd >= 0) {
        close(*fd);
        *fd = -1;
      }
    }
  }
};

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
  if (fresh) {
    std::filesystem::remove_all(dataDir);
  } else {
    for (const char* file : {"prefs.db", "prefs.db-wal", "prefs.db-shm"}) {
      std::filesystem::remove(dataDir / file);
    }
  }
  const double start = Now();
  Child c = Child::Start({crease, "--drive", "--data-dir", dataDir.string(), "--seed", "1"});
  std::string line;
  const bool answered = c.pid > 0 && c.Send("scene\n") && c.ReadLine(line) && line.starts_with("ok");
  const double seconds = Now() - start;
  c.Send("quit\n");
  const int status = c.Finish();
  return answered && status == 0 ? seconds : -1;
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
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') {
    std::printf("startup: skipped, no DISPLAY to open windows on\n");
    return 0;
  }
  if (access(crease.c_str(), X_OK) != 0) {
    std::printf("startup: skipped, no game at %s (build the crease target, or pass --crease PATH)\n",
                crease.c_str());
    return 0;
  }
  signal(SIGPIPE, SIG_IGN);  // a child that dies early must not take the benchmark with it
  const std::filesystem::path dataDir =
      std::filesystem::temp_directory_path() / ("crease-startup-" + std::to_string(getpid()));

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
