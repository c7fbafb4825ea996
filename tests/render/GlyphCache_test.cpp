// The glyph atlas's cache file: a later start reads the glyphs it holds instead of rasterising
// them again, and a cache that is damaged or made from other fonts is never trusted.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "common/TempDir.h"
#include "render/Font.h"

namespace crease::render {
namespace {

const std::filesystem::path kDejaVu = "/usr/share/fonts/truetype/dejavu";

class GlyphCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Fresh(first)) {
      GTEST_SKIP() << "DejaVu Sans is not installed (Debian package fonts-dejavu-core)";
    }
  }
  bool Fresh(FontSet& fonts) { return fonts.LoadDefault() && (fonts.UseCacheFile(file), true); }
  // Rasterises a text in both faces and hands every bitmap to a pretend upload.
  static void Draw(FontSet& fonts, std::string_view text) {
    fonts.Prepare(text, false);
    fonts.Prepare(text, true);
    fonts.MarkUploaded();
  }
  testing::TempDir dir;
  std::filesystem::path file = dir / "cache" / "glyphs.bin";
  FontSet first;
};

TEST_F(GlyphCacheTest, ALaterStartReadsTheSameGlyphsAndRasterisesOnlyNewOnes) {
  Draw(first, "Quick Play");
  ASSERT_GT(first.rasterisedCount(), 0u);
  ASSERT_TRUE(first.SaveCache());
  EXPECT_FALSE(first.hasPendingUploads());  // nothing kept once uploaded and written

  FontSet second;
  ASSERT_TRUE(second.LoadDefault());
  ASSERT_TRUE(second.UseCacheFile(file));
  EXPECT_TRUE(second.hasPendingUploads());  // the cached bitmaps still go to the texture
  for (bool bold : {false, true}) {
    for (char32_t cp : U"QuickPlay") {
      if (cp == 0) {
        continue;
      }
      const Glyph* a = first.Get(cp, bold);
      const Glyph* b = second.Get(cp, bold);
      EXPECT_EQ(a->advance, b->advance);
      EXPECT_EQ(a->x0, b->x0);
      EXPECT_EQ(a->y1, b->y1);
      EXPECT_EQ(a->u0, b->u0);
      EXPECT_EQ(a->v1, b->v1);
    }
  }
  EXPECT_EQ(second.rasterisedCount(), 0u);
  second.MarkUploaded();

  // New glyphs are appended, packed after the cached ones, and read back by a third start.
  Draw(second, "Zebra");
  EXPECT_EQ(second.rasterisedCount(), 8u);  // Z, e, b and r in each face; the a was cached
  ASSERT_TRUE(second.SaveCache());
  FontSet third;
  ASSERT_TRUE(third.LoadDefault());
  ASSERT_TRUE(third.UseCacheFile(file));
  Draw(third, "Quick Play Zebra");
  EXPECT_EQ(third.rasterisedCount(), 0u);
  EXPECT_EQ(third.Get('Z', true)->u0, second.Get('Z', true)->u0);
}

TEST_F(GlyphCacheTest, ADamagedOrForeignCacheIsIgnoredAndReplaced) {
  Draw(first, "Season");
  ASSERT_TRUE(first.SaveCache());
  const auto whole = std::filesystem::file_size(file);

  struct Case {
    const char* what;
    std::function<void()> spoil;
  };
  const Case cases[] = {
      {"cut short in a record", [&] { std::filesystem::resize_file(file, whole - 100); }},
      {"garbage", [&] { std::ofstream(file, std::ios::trunc) << std::string(300, '\x7f'); }},
      {"empty", [&] { std::ofstream(file, std::ios::trunc); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.spoil();
    FontSet next;
    ASSERT_TRUE(next.LoadDefault());
    next.UseCacheFile(file);
    Draw(next, "Season");
    ASSERT_NE(next.Get('S', false), nullptr);
    EXPECT_TRUE(next.Get('S', false)->hasBitmap);
    EXPECT_LE(next.Get('S', false)->u1, 1.0f);
    ASSERT_TRUE(next.SaveCache());
    // The rewritten file is whole again: a later start rasterises nothing.
    FontSet after;
    ASSERT_TRUE(after.LoadDefault());
    ASSERT_TRUE(after.UseCacheFile(file));
    Draw(after, "Season");
    EXPECT_EQ(after.rasterisedCount(), 0u);
  }

  // A cache made from other font files (here the two faces swapped) is not used.
  FontSet swapped;
  ASSERT_TRUE(swapped.Load(kDejaVu / "DejaVuSans-Bold.ttf", kDejaVu / "DejaVuSans.ttf"));
  EXPECT_FALSE(swapped.UseCacheFile(file));
  Draw(swapped, "Season");
  EXPECT_GT(swapped.rasterisedCount(), 0u);
}

}  // namespace
}  // namespace crease::render
