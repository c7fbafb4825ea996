// The game's memory in a quick-play match, measured on the real binary as a player's script brings
// it there (the menu, a name, a team, the toss, the table, a few balls), each beside a bare
// reference run in the same benchmark, a few alternating rounds:
//  - headless (`crease --headless --drive`): the resident set, beside the bare C program that
//    answers a line (bench_bare_answer);
//  - in a window (`crease --drive`): the proportional set (shared pages split between their
//    users, so the GL driver's code counts by its share), beside a bare program that opens the
//    same kind of window (GLFW, an OpenGL ES 3.0 context), clears and shows a few frames. As a
//    player starts it every time but the first: the saved games are removed before each round,
//    the data folder's cache (glyphs, linked programs) made by the start before is kept. The
//    very first start, with no cache, is printed beside it.
// Prints best and median of each, and the ratios. With no display the window part is skipped.
//
//   bench_memory [--crease PATH] [--rounds N]    (PATH defaults to the crease beside bench/)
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

#if CREASE_HAS_WINDOW
#define GLFW_INCLUDE_NONE
#include <GLES3/gl3.h>
#include <GLFW/glfw3.h>
#endif

namespace {

using crease::bench::Child;
using crease::bench::Summarise;
using crease::bench::Summary;

constexpr int kDefaultRounds = 3;
constexpr const char* kBareFlag = "--bare-window";

#if CREASE_HAS_WINDOW
// The bare window: an OpenGL ES 3.0 context as the game asks for, a few cleared frames shown,
// then "drawn" on standard output; it stays open until its input ends.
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
  for (int frame = 0; frame < 10; ++frame) {
    glClearColor(0.1f, 0.3f, 0.2f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glfwSwapBuffers(window);
    glfwPollEvents();
  }
  std::fputs("drawn\n", stdout);
  std::fflush(stdout);
  char c = 0;
  while (read(0, &c, 1) == 1) {
  }
  glfwDestroyWindow(window);
  glfwTerminate();
  return 0;
}
#endif

// Brings a driven game to a quick-play match and plays a few balls; false when the journey fails.
bool IntoAMatch(Child& c) {
  for (const char* command : crease::bench::kIntoAQuickPlayMatch) {
    if (const std::string answer = c.Ask(command); !answer.starts_with("ok")) {
      std::printf("memory: '%s' answered '%s'\n", command, answer.c_str());
      return false;
    }
  }
  // An ad may come up on leaving the table; it is sat through and closed, as a player would.
  if (c.Ask("active */InterstitialAd") == "ok true") {
    c.Ask("wait */InterstitialAd/AdClose 15");
    c.Ask("click */InterstitialAd/AdClose");
  }
  // Each ball as soon as the die is back, then it is played out.
  for (int ball = 0; ball < 6; ++ball) {
    std::string answer;
    for (int tries = 0; tries < 300 && !(answer = c.Ask("click */dicebutton")).starts_with("ok"); ++tries) {
      c.Ask("step 0.05");
    }
    if (!answer.starts_with("ok") || !c.Ask("step 2").starts_with("ok")) {
      std::printf("memory: ball %d: the die did not come back ('%s')\n", ball + 1, answer.c_str());
      return false;
    }
  }
  return true;
}

struct Reading {
  double rss = -1, anon = 0, file = 0, pss = -1;
};

// The game's memory in a match; rss and pss negative when it could not get there. `fresh` starts
// with no data folder; otherwise only the saved games are removed and the cache stays.
Reading GameInAMatch(const std::string& crease, const std::filesystem::path& dataDir, bool headless,
                     bool fresh = true) {
  crease::bench::ReadyDataFolder(dataDir, fresh);
  std::vector<std::string> argv{crease, "--drive", "--data-dir", dataDir.string(), "--seed", "1"};
  if (headless) {
    argv.insert(argv.begin() + 1, "--headless");
  }
  Child c = Child::Start(argv);
  Reading r;
  if (c.pid > 0 && IntoAMatch(c)) {
    r = {c.StatusMb("VmRSS:"), c.StatusMb("RssAnon:"), c.StatusMb("RssFile:"), c.RollupMb("Pss:")};
  }
  c.Send("quit\n");
  c.Finish();
  return r;
}

// The bare program's memory once it has answered (or drawn); negative on failure.
Reading Bare(const std::vector<std::string>& argv, const char* input) {
  Child c = Child::Start(argv);
  std::string line;
  Reading r;
  if (c.pid > 0 && (input == nullptr || c.Send(input)) && c.ReadLine(line)) {
    r = {c.StatusMb("VmRSS:"), c.StatusMb("RssAnon:"), c.StatusMb("RssFile:"), c.RollupMb("Pss:")};
  }
  c.Finish();
  return r;
}

void PrintRow(const char* what, const Summary& s) {
  std::printf("  %-34s: %7.1f MB best %7.1f MB median\n", what, s.best, s.median);
}

void PrintRatio(const char* what, const Summary& game, const Summary& bare) {
  std::printf("  %-34s: %7.2f x best %7.2f x median\n", what, game.best / bare.best,
              game.median / bare.median);
}

}  // namespace

int main(int argc, char** argv) {
#if CREASE_HAS_WINDOW
  if (argc > 1 && std::strcmp(argv[1], kBareFlag) == 0) {
    return BareWindow();
  }
#endif
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  std::string crease = (self.parent_path().parent_path() / "crease").string();
  const std::string bareAnswer = (self.parent_path() / "bench_bare_answer").string();
  int rounds = kDefaultRounds;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--crease") == 0) {
      crease = argv[i + 1];
    } else if (std::strcmp(argv[i], "--rounds") == 0) {
      rounds = std::clamp(std::atoi(argv[i + 1]), 1, 50);
    }
  }
  if (access(crease.c_str(), X_OK) != 0 || access(bareAnswer.c_str(), X_OK) != 0) {
    std::printf("memory: skipped, no game at %s or no bare program at %s\n", crease.c_str(),
                bareAnswer.c_str());
    return 0;
  }
  signal(SIGPIPE, SIG_IGN);  // a child that dies early must not take the benchmark with it
  const std::filesystem::path dataDir =
      std::filesystem::temp_directory_path() / ("crease-memory-" + std::to_string(getpid()));

  std::vector<double> gameRss, gameAnon, gameFile, bareRss;
  for (int k = 0; k < rounds; ++k) {
    const Reading game = GameInAMatch(crease, dataDir, true);
    const Reading bare = Bare({bareAnswer}, "scene\n");
    gameRss.push_back(game.rss);
    gameAnon.push_back(game.anon);
    gameFile.push_back(game.file);
    bareRss.push_back(bare.rss);
  }
  const Summary rss = Summarise(gameRss), bare = Summarise(bareRss);
  if (!rss.ok || !bare.ok) {
    std::filesystem::remove_all(dataDir);
    std::printf("memory: the headless game did not reach a match, or the bare program did not run\n");
    return 1;
  }
  std::printf("memory, headless, in a quick-play match (%d rounds; goal 20 MB resident)\n", rounds);
  PrintRow("crease resident", rss);
  PrintRow("  of it anonymous", Summarise(gameAnon));
  PrintRow("  of it mapped files", Summarise(gameFile));
  PrintRow("bare C program resident", bare);
  PrintRatio("ratio", rss, bare);

  const char* display = std::getenv("DISPLAY");
#if CREASE_HAS_WINDOW
  const bool window = display != nullptr && *display != '\0';
#else
  const bool window = false;
#endif
  if (!window) {
    std::filesystem::remove_all(dataDir);
    std::printf("memory: the window part is skipped (no window backend, or no DISPLAY)\n");
    return 0;
  }
  // The first start ever, which makes the cache the later ones use.
  const Reading first = GameInAMatch(crease, dataDir, false);
  std::vector<double> gamePss, barePss, gameWindowRss, bareWindowRss;
  for (int k = 0; k < rounds; ++k) {
    // One at a time, so the two never share the driver's pages with each other.
    const Reading b = Bare({self.string(), kBareFlag}, nullptr);
    const Reading g = GameInAMatch(crease, dataDir, false, false);
    barePss.push_back(b.pss);
    gamePss.push_back(g.pss);
    gameWindowRss.push_back(g.rss);
    bareWindowRss.push_back(b.rss);
  }
  std::filesystem::remove_all(dataDir);
  const Summary pss = Summarise(gamePss), barePs = Summarise(barePss);
  if (!barePs.ok) {
    std::printf("memory: the window part is skipped, the bare window could not be opened on %s\n", display);
    return 0;
  }
  if (!pss.ok) {
    std::printf("memory: the game in a window did not reach a match on %s\n", display);
    return 1;
  }
  std::printf("memory, in a window on %s, in a quick-play match (%d rounds; goal 2 x the bare window)\n",
              display, rounds);
  PrintRow("crease proportional set", pss);
  PrintRow("bare window proportional set", barePs);
  PrintRatio("ratio", pss, barePs);
  if (first.pss > 0) {
    std::printf("  %-34s: %7.1f MB, %.2f x the median bare window\n", "the first start, no cache yet",
                first.pss, first.pss / barePs.median);
  }
  // The resident set is the steadier figure: the driver's shared code counts in full on both sides.
  const Summary windowRss = Summarise(gameWindowRss), bareWindow = Summarise(bareWindowRss);
  PrintRow("crease resident", windowRss);
  PrintRow("bare window resident", bareWindow);
  PrintRatio("ratio, resident", windowRss, bareWindow);
  return 0;
}
