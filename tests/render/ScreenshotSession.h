// Screenshot tests: the real `crease --drive` in a window on a virtual X display (one Xvfb for the
// whole test program), driven as a script would drive it, with the pictures kept under
// <build>/screenshots/ for CI to collect.
//
//   ScreenshotSession game;                  // no Xvfb: a failure under ./check, else a skip
//   if (game.skipped()) GTEST_SKIP() << game.skipReason();
//   game.Send("step 1");
//   const render::Picture shot = game.Capture("splash");   // <build>/screenshots/splash.png
//   EXPECT_GE(DistinctColours(shot), 4);
//   const Rect title = CanvasRectOf(0, "Canvas/Title");  // the label's box, from the real scene
//   EXPECT_GT(ShareOfColour(shot, PixelBox(shot, title), game.ColourOf("*/Title")), 0.05);
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/ContentFixture.h"
#include "common/DriverProcess.h"
#include "engine/Engine.h"
#include "engine/store/MemoryPrefStore.h"
#include "engine/ui/RectTransform.h"
#include "render/CanvasViewport.h"
#include "render/Png.h"
#include "scenes/SceneTable.h"

namespace crease::testing {

inline constexpr int kScreenWidth = 1280;
inline constexpr int kScreenHeight = 720;

// Whether a program is on the PATH.
inline bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::filesystem::path candidate = std::filesystem::path(dirs.substr(start, end - start)) / program;
    if (access(candidate.c_str(), X_OK) == 0) {
      return true;
    }
    start = end + 1;
  }
  return false;
}

// One Xvfb server for the test program, started on first use and stopped at exit. It picks a free
// display number itself and reports it (-displayfd), so parallel test programs never collide.
class VirtualDisplay {
 public:
  static VirtualDisplay& Shared() {
    static VirtualDisplay display;
    return display;
  }
  const std::string& name() const { return name_; }  // ":N", empty when not running
  const std::string& error() const { return error_; }

  ~VirtualDisplay() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }

 private:
  VirtualDisplay() {
    if (!OnPath("Xvfb")) {
      error_ = OnPath("xvfb-run") ? "xvfb-run is installed but the Xvfb server it runs is not"
                                  : "neither Xvfb nor xvfb-run is installed (Debian package xvfb)";
      return;
    }
    int fds[2];
    if (pipe(fds) != 0) {
      error_ = "no pipe for Xvfb";
      return;
    }
    pid_ = fork();
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);  // a crashed test program leaves no server behind
      close(fds[0]);
      const int devnull = open("/dev/null", O_WRONLY);
      dup2(devnull, 1);
      dup2(devnull, 2);
      const std::string fd = std::to_string(fds[1]);
      const std::string screen = std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24";
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
             "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&p, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') {
      number += c;
    }
    close(fds[0]);
    if (number.empty()) {
      error_ = "Xvfb did not start";
      return;
    }
    name_ = ":" + number;
  }

  pid_t pid_ = -1;
  std::string name_;
  std::string error_;
};

// The build folder's screenshots/, made on first use.
inline std::filesystem::path ScreenshotDirectory() {
  const std::filesystem::path dir = std::filesystem::path(CREASE_BINARY).parent_path() / "screenshots";
  std::filesystem::create_directories(dir);
  return dir;
}

// ./check installs Xvfb and sets CREASE_REQUIRE_DISPLAY=1: there a screenshot test that cannot
// get a display fails instead of skipping, so the pictures cannot go missing unnoticed.
inline bool DisplayRequired() {
  const char* required = std::getenv("CREASE_REQUIRE_DISPLAY");
  return required != nullptr && *required != '\0' && std::string(required) != "0";
}

// Points this process's windows at the shared virtual display. Without one it answers why, for the
// test to skip on, having failed the test first where ./check requires a display.
inline std::optional<std::string> UseVirtualDisplay() {
  const VirtualDisplay& display = VirtualDisplay::Shared();
  if (display.name().empty()) {
    if (DisplayRequired()) {
      ADD_FAILURE() << "no virtual display: " << display.error() << " (CREASE_REQUIRE_DISPLAY is set)";
    }
    return "no virtual display: " + display.error();
  }
  setenv("DISPLAY", display.name().c_str(), 1);
  return std::nullopt;
}

class ScreenshotSession {
 public:
  explicit ScreenshotSession(std::vector<std::string> extraArgs = {}) {
    if (auto skip = UseVirtualDisplay()) {
      skipReason_ = std::move(*skip);
      return;
    }
    // The GL driver is loaded and unloaded at run time and leaves allocations behind that the
    // leak checker cannot even name; the headless scenario tests check the game's own leaks.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string options = std::string(asan != nullptr ? asan : "") + ":detect_leaks=0";
    setenv("ASAN_OPTIONS", options.c_str(), 1);
    std::vector<std::string> args = {"--drive", "--data-dir", data_.path(), "--seed", "1"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    game_ = std::make_unique<DriverProcess>(args);
  }
  ~ScreenshotSession() { Quit(); }

  bool skipped() const { return !game_; }
  const std::string& skipReason() const { return skipReason_; }

  // Sends `quit` and waits for the game; returns its exit status. Later calls return it again.
  int Quit() {
    if (game_ && !finished_) {
      finished_ = true;
      quitAnswer_ = game_->Send("quit");
      status_ = game_->Finish();
    }
    return status_;
  }
  const std::string& quitAnswer() const { return quitAnswer_; }
  // What the game wrote to stderr; complete after Quit().
  const std::string& errorOutput() const { return game_->errorOutput(); }

  std::string Send(const std::string& command) { return game_->Send(command); }

  // Saves <build>/screenshots/NAME.png through the driver and reads it back; a failure is a test
  // failure and gives an empty picture.
  render::Picture Capture(const std::string& name) {
    const std::filesystem::path file = ScreenshotDirectory() / (name + ".png");
    std::filesystem::remove(file);
    render::Picture picture;
    const std::string answer = Send("screenshot " + file.string());
    EXPECT_EQ(answer, "ok") << "screenshot " << file;
    if (answer == "ok") {
      const std::string problem = render::ReadPng(file.string(), picture);
      EXPECT_EQ(problem, "");
    }
    return picture;
  }

  // The colour the driver reports for PATH ("#rrggbbaa"), as RGB bytes.
  std::array<int, 3> ColourOf(const std::string& path) {
    const std::string answer = Send("color " + path);
    std::array<int, 3> rgb{0, 0, 0};
    if (answer.size() >= 10 && answer.starts_with("ok #")) {
      for (int k = 0; k < 3; ++k) {
        rgb[static_cast<std::size_t>(k)] =
            std::stoi(answer.substr(4 + 2 * static_cast<std::size_t>(k), 2), nullptr, 16);
      }
    } else {
      ADD_FAILURE() << "color " << path << ": " << answer;
    }
    return rgb;
  }

 private:
  TempDir data_;
  std::unique_ptr<DriverProcess> game_;
  std::string skipReason_;
  bool finished_ = false;
  std::string quitAnswer_;
  int status_ = -1;
};

// A box of pixels, rows counted from the top.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 exclusive
};

// Where a canvas rectangle lands in a picture of the whole framebuffer (letterboxed canvas).
inline PixelBox PixelBoxOf(const render::Picture& picture, const Rect& canvas) {
  const auto v = render::CanvasViewport::Fit(picture.width, picture.height);
  const Vec2 low = v.ToFramebuffer({canvas.x, canvas.y});
  const Vec2 high = v.ToFramebuffer({canvas.x + canvas.width, canvas.y + canvas.height});
  auto clampX = [&](float x) { return std::clamp(static_cast<int>(std::lround(x)), 0, picture.width); };
  auto clampY = [&](float y) { return std::clamp(static_cast<int>(std::lround(y)), 0, picture.height); };
  return {clampX(low.x), clampY(picture.height - high.y), clampX(high.x), clampY(picture.height - low.y)};
}

inline std::array<int, 3> PixelAt(const render::Picture& p, int x, int y) {
  const std::size_t at =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x)) * 4;
  return {p.rgba[at], p.rgba[at + 1], p.rgba[at + 2]};
}

inline bool Near(const std::array<int, 3>& a, const std::array<int, 3>& b, int tolerance = 24) {
  return std::abs(a[0] - b[0]) <= tolerance && std::abs(a[1] - b[1]) <= tolerance &&
         std::abs(a[2] - b[2]) <= tolerance;
}

// Distinct colours after dropping the low bits, so antialiasing does not count as variety.
inline std::size_t DistinctColours(const render::Picture& p) {
  std::set<int> seen;
  for (std::size_t k = 0; k + 3 < p.rgba.size(); k += 4) {
    seen.insert((p.rgba[k] >> 4) << 8 | (p.rgba[k + 1] >> 4) << 4 | (p.rgba[k + 2] >> 4));
  }
  return seen.size();
}

// The share of the box's pixels near `colour`.
inline double ShareOfColour(const render::Picture& p, const PixelBox& box, const std::array<int, 3>& colour) {
  long near = 0, all = 0;
  for (int y = box.y0; y < box.y1; ++y) {
    for (int x = box.x0; x < box.x1; ++x) {
      near += Near(PixelAt(p, x, y), colour) ? 1 : 0;
      ++all;
    }
  }
  return all > 0 ? static_cast<double>(near) / static_cast<double>(all) : 0;
}

// An object's rectangle on the canvas in the real scene of `buildIndex`, built in this process on
// a headless engine (layout does not depend on which panels are shown), laid out on a canvas of
// `canvasSize` (that of a window of the picture's shape: CanvasSizeFor).
inline Rect CanvasRectOf(int buildIndex, const std::string& path,
                         Vec2 canvasSize = {kCanvasWidth, kCanvasHeight}) {
  FreshAssets();
  Engine engine(std::make_unique<MemoryPrefStore>());
  engine.SetCanvasSize(canvasSize);
  RegisterScenes(engine);
  engine.LoadSceneNow(buildIndex);
  GameObject* o = engine.Find(path);
  const auto* rt = o != nullptr ? o->GetComponent<RectTransform>() : nullptr;
  EXPECT_NE(rt, nullptr) << "no UI object at " << path << " in scene " << buildIndex;
  return rt != nullptr ? rt->CanvasRect() : Rect{};
}

}  // namespace crease::testing
