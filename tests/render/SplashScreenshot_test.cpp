// The splash as a person sees it: the real binary in a window, a second into the screen.
#include <gtest/gtest.h>

#include "ScreenshotSession.h"

namespace crease::testing {
namespace {

TEST(SplashScreenshot, ShowsTheTitleAndTheLoadingBarAsFarAsItHasFilled) {
  ScreenshotSession game;
  if (game.skipped()) {
    GTEST_SKIP() << game.skipReason();
  }
  ASSERT_EQ(game.Send("step 1"), "ok");
  const render::Picture shot = game.Capture("splash");
  ASSERT_EQ(shot.width, kScreenWidth);
  ASSERT_EQ(shot.height, kScreenHeight);
  EXPECT_GE(DistinctColours(shot), 4u) << "the picture is blank or nearly so";

  // The title is drawn in its own colour inside its box, and its box is not just background.
  const auto background = game.ColourOf("*/Background");
  const PixelBox title = PixelBoxOf(shot, CanvasRectOf(0, "Canvas/Title"));
  EXPECT_GT(ShareOfColour(shot, title, game.ColourOf("*/Title")), 0.10);
  EXPECT_LT(ShareOfColour(shot, title, background), 0.90);

  // The bar is filled in the fill's colour up to its fill amount, and shows the track beyond.
  const std::string fill = game.Send("fill */bar_fill_Img");
  ASSERT_TRUE(fill.starts_with("ok ")) << fill;
  const double amount = std::stod(fill.substr(3));
  ASSERT_GT(amount, 0.2);
  ASSERT_LT(amount, 0.8);
  const PixelBox bar = PixelBoxOf(shot, CanvasRectOf(0, "Canvas/bar_track"));
  const int midY = (bar.y0 + bar.y1) / 2;
  const int edge = bar.x0 + static_cast<int>(std::lround(amount * (bar.x1 - bar.x0)));
  EXPECT_TRUE(Near(PixelAt(shot, edge - 6, midY), game.ColourOf("*/bar_fill_Img")));
  EXPECT_TRUE(Near(PixelAt(shot, edge + 6, midY), game.ColourOf("*/bar_track")));
  // Rounded ends: the track's corner pixel is background, not track.
  EXPECT_TRUE(Near(PixelAt(shot, bar.x1 - 1, bar.y0), background));
}

}  // namespace
}  // namespace crease::testing
