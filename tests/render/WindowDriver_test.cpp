// The driver in window mode: drawn frames at the fixed step, screenshots, and the refusal to start
// without a display.
#include <gtest/gtest.h>

#include "ScreenshotSession.h"

namespace crease::testing {
namespace {

TEST(WindowDriver, StepsRunDrawnFramesOfTheFixedStepAndScreenshotsReportFailures) {
  ScreenshotSession game;
  if (game.skipped()) {
    GTEST_SKIP() << game.skipReason();
  }
  EXPECT_EQ(game.Send("time"), "ok 0");
  EXPECT_EQ(game.Send("step 0.05"), "ok");
  EXPECT_EQ(game.Send("time"), "ok 0.05");  // three frames of 1/60 s, as headless
  EXPECT_EQ(game.Send("scene"), "ok 0");
  // Undrawn frames are frames all the same: the game goes on as it would on screen.
  EXPECT_EQ(game.Send("draw maybe"), "err draw needs on or off");
  EXPECT_EQ(game.Send("draw off"), "ok");
  EXPECT_EQ(game.Send("step 0.05"), "ok");
  EXPECT_EQ(game.Send("time"), "ok 0.1");
  EXPECT_EQ(game.Send("draw on"), "ok");
  EXPECT_EQ(game.Send("screenshot"), "err screenshot needs a FILE");
  EXPECT_EQ(game.Send("screenshot /nonexistent-folder/shot.png"),
            "err cannot write /nonexistent-folder/shot.png");
  EXPECT_EQ(game.Quit(), 0);
  EXPECT_EQ(game.quitAnswer(), "ok");
}

TEST(WindowDriver, WithoutADisplayTheGameSaysSoAndStops) {
  TempDir data;
  const std::string saved = std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "";
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  DriverProcess game({"--drive", "--data-dir", data.path()});
  const int status = game.Finish();
  if (!saved.empty()) {
    setenv("DISPLAY", saved.c_str(), 1);
  }
#if CREASE_HAS_WINDOW
  EXPECT_EQ(status, 1);
  EXPECT_NE(game.errorOutput().find("--headless"), std::string::npos) << game.errorOutput();
#else
  EXPECT_EQ(status, 1);
#endif
}

}  // namespace
}  // namespace crease::testing
