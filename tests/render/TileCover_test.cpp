// The UI layer's cover: every pixel a rectangle touches is inside exactly one of the cover's
// rectangles, and nothing outside the tiles they touch is, however the rectangles lie.
#include "render/TileCover.h"

#include <gtest/gtest.h>

#include <vector>

namespace crease::render {
namespace {

struct CoverCase {
  const char* name;
  std::vector<PixelRect> added;
  std::size_t mostRects;  // the cover needs no more rectangles than this
};

class TileCoverTest : public ::testing::TestWithParam<CoverCase> {};

TEST_P(TileCoverTest, CoversWhatWasAddedOnceAndNothingBeyondItsTiles) {
  // Not a whole number of tiles either way, so the last column and row are clipped.
  constexpr int kWidth = 200, kHeight = 130, kTile = TileCover::kTile;
  TileCover cover;
  cover.Begin(kWidth, kHeight);
  std::vector<int> touchedTile(static_cast<std::size_t>(kWidth * kHeight), 0);
  std::vector<int> added(touchedTile.size(), 0);
  for (const PixelRect& r : GetParam().added) {
    cover.Add(r);
    for (int y = std::max(r.y0, 0); y < std::min(r.y1, kHeight); ++y) {
      for (int x = std::max(r.x0, 0); x < std::min(r.x1, kWidth); ++x) {
        added[static_cast<std::size_t>(y * kWidth + x)] = 1;
        // Every pixel of the tile this one is in may be covered.
        for (int ty = y / kTile * kTile; ty < std::min((y / kTile + 1) * kTile, kHeight); ++ty) {
          for (int tx = x / kTile * kTile; tx < std::min((x / kTile + 1) * kTile, kWidth); ++tx) {
            touchedTile[static_cast<std::size_t>(ty * kWidth + tx)] = 1;
          }
        }
      }
    }
  }
  const std::vector<PixelRect>& rects = cover.Finish();
  std::vector<int> covered(touchedTile.size(), 0);
  for (const PixelRect& r : rects) {
    ASSERT_FALSE(r.empty());
    ASSERT_GE(r.x0, 0);
    ASSERT_GE(r.y0, 0);
    ASSERT_LE(r.x1, kWidth);
    ASSERT_LE(r.y1, kHeight);
    for (int y = r.y0; y < r.y1; ++y) {
      for (int x = r.x0; x < r.x1; ++x) {
        ++covered[static_cast<std::size_t>(y * kWidth + x)];
      }
    }
  }
  for (std::size_t k = 0; k < covered.size(); ++k) {
    ASSERT_LE(covered[k], 1) << "pixel " << k % kWidth << "," << k / kWidth << " covered twice";
    ASSERT_GE(covered[k], added[k]) << "pixel " << k % kWidth << "," << k / kWidth << " left out";
    ASSERT_LE(covered[k], touchedTile[k]) << "pixel " << k % kWidth << "," << k / kWidth << " beyond";
  }
  EXPECT_LE(rects.size(), GetParam().mostRects);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, TileCoverTest,
    ::testing::Values(
        CoverCase{"Nothing", {}, 0}, CoverCase{"OnePixel", {{40, 70, 41, 71}}, 1},
        CoverCase{"ABlockAcrossTileEdges", {{30, 30, 70, 100}}, 1},
        // A bar along the top and cards in two bottom corners: three apart, not one box over
        // the middle (which a fixed handful of joined rectangles made of them).
        CoverCase{"ABoardAndTwoCorners", {{5, 110, 195, 128}, {2, 2, 60, 40}, {150, 0, 200, 45}}, 4},
        CoverCase{
            "ManyLabelsInARow", {{10, 5, 14, 20}, {20, 5, 24, 20}, {30, 5, 60, 20}, {64, 8, 90, 12}}, 1},
        CoverCase{"AnLShape", {{0, 0, 100, 32}, {0, 32, 32, 128}}, 2},
        CoverCase{"BeyondTheFramebuffer", {{-50, -50, 10, 10}, {190, 120, 400, 400}}, 2},
        CoverCase{"Everything", {{0, 0, 200, 130}}, 1}),
    [](const ::testing::TestParamInfo<CoverCase>& info) { return info.param.name; });

}  // namespace
}  // namespace crease::render
