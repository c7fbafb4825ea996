// Labels laid out in their boxes with the system's DejaVu Sans.
#include "render/TextLayout.h"

#include <gtest/gtest.h>

#include <string>

#include "render/Utf8.h"

namespace crease::render {
namespace {

// Checks how LayoutText fits strings into a box: wrapping and alignment, shrinking, cutting a
// one-line name, and damaged or empty input. The fixture loads the fonts before each test and
// skips the test when they are missing, since the expected numbers come from real glyph metrics.
// Each test then reads the returned TextBlock, whose glyph positions and bounds share the box's
// coordinates, with y running up.
class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fonts.LoadDefault()) {
      GTEST_SKIP() << "DejaVu Sans is not installed (Debian package fonts-dejavu-core)";
    }
  }
  // The inked extent of the laid-out glyphs.
  static Rect Ink(const TextBlock& b) {
    // The limits start inverted so that the first glyph sets both; a block without glyphs would
    // give a meaningless width. Only x and width of the result carry information.
    float x0 = 1e9f, x1 = -1e9f;
    for (const PlacedGlyph& g : b.glyphs) {
      // Glyph edges include a padding margin measured at kBasePixels, so it is rescaled to the
      // block's size and taken off both sides.
      x0 = std::min(x0, g.x + g.glyph->x0 * b.size + FontSet::kPadding * b.size / FontSet::kBasePixels);
      x1 = std::max(x1, g.x + g.glyph->x1 * b.size - FontSet::kPadding * b.size / FontSet::kBasePixels);
    }
    return {x0, 0, x1 - x0, 0};
  }
  FontSet fonts;
};

TEST_F(TextLayoutTest, WrapsWordsInsideTheBoxAndAlignsEachLine) {
  const Rect box{100, 100, 400, 300};
  const std::string text = "A long label that has to wrap across several lines in its box";
  const TextBlock left = LayoutText(fonts, text, 36, false, TextAnchor::UpperLeft, box);
  EXPECT_GE(left.lines, 3);
  EXPECT_EQ(left.size, 36);
  for (const PlacedGlyph& g : left.glyphs) {
    EXPECT_GE(g.x, box.x - 0.5f);
    EXPECT_LE(g.x + g.glyph->advance * left.size, box.x + box.width + 0.5f);
  }
  // Upper: the first line's ascent touches the top; lines go down by the line height.
  EXPECT_NEAR(left.glyphs.front().y + fonts.metrics(false).ascent * 36, box.y + box.height, 0.5f);
  // With y running up, the first baseline lies above the last by one line height for each line
  // after the first.
  EXPECT_NEAR(left.glyphs.front().y - left.glyphs.back().y, (left.lines - 1) * left.lineHeight, 0.5f);

  const TextBlock right = LayoutText(fonts, "Right", 36, false, TextAnchor::MiddleRight, box);
  EXPECT_NEAR(Ink(right).x + Ink(right).width, box.x + box.width, 4);
  const TextBlock centre = LayoutText(fonts, "Centre", 36, true, TextAnchor::LowerCenter, box);
  const Rect ink = Ink(centre);
  // Centred ink leaves equal margins left and right; the tolerance absorbs the blank space at the
  // sides of the outer glyphs.
  EXPECT_NEAR(ink.x - box.x, box.x + box.width - (ink.x + ink.width), 6);
  EXPECT_NEAR(centre.bounds.y, box.y, 0.5f);

  // The empty line between the two adjacent newlines counts too: "one", "two", "" and "four" make
  // four.
  const TextBlock broken = LayoutText(fonts, "one\ntwo\n\nfour", 36, false, TextAnchor::UpperLeft, box);
  EXPECT_EQ(broken.lines, 4);
}

TEST_F(TextLayoutTest, ShrinksTextThatDoesNotFitButNotBeyondHalf) {
  const TextBlock fits = LayoutText(fonts, "Run Rate", 40, false, TextAnchor::MiddleCenter, {0, 0, 400, 48});
  EXPECT_EQ(fits.size, 40);
  // At size 40 these words need more than one line in a width of 200, which is too tall for 50, so
  // the height forces the shrink.
  const TextBlock tall =
      LayoutText(fonts, "one two three four five six", 40, false, TextAnchor::MiddleCenter, {0, 0, 200, 50});
  EXPECT_LT(tall.size, 40);
  EXPECT_GE(tall.size, 40 * kMinShrink);
  // A word wider than its box is drawn smaller rather than cut.
  const TextBlock word =
      LayoutText(fonts, "Championship", 60, false, TextAnchor::MiddleCenter, {0, 0, 300, 80});
  EXPECT_LT(word.size, 60);
  EXPECT_EQ(word.lines, 1);
}

TEST_F(TextLayoutTest, ANameOnOneLineShrinksThenEndsInAnEllipsisWhenItIsCut) {
  struct Case {
    const char* text;
    float width;
    bool cut;
  };
  // The same name meets three widths: 600 and 260 keep it whole, while 120 is too narrow even at
  // the smallest size, so its end is replaced.
  for (const Case& c : {Case{"Glimmerton Tides", 600, false}, Case{"Glimmerton Tides", 260, false},
                        Case{"Glimmerton Tides", 120, true}, Case{"Fernhollow Wolves", 40, true}}) {
    SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.width));
    const Rect box{0, 0, c.width, 50};
    const TextBlock b = LayoutText(fonts, c.text, 40, false, TextAnchor::MiddleLeft, box, true);
    EXPECT_EQ(b.lines, 1);
    EXPECT_GE(b.size, 40 * kMinShrink);
    // Stops here on an empty block, because back() below needs at least one glyph.
    ASSERT_FALSE(b.glyphs.empty());
    EXPECT_LE(b.bounds.width, box.width + 0.5f) << "never wider than its box";
    const bool endsInEllipsis = b.glyphs.back().glyph == fonts.Get(U'\u2026', false);
    EXPECT_EQ(endsInEllipsis, c.cut);
  }
}

TEST_F(TextLayoutTest, DamagedAndEmptyTextsStillLayOut) {
  const Rect box{0, 0, 300, 60};
  // Three kinds of bad UTF-8: a byte that is never valid, a two-byte lead followed by "(" instead
  // of a continuation, and a three-byte sequence cut off by the end. The "(" must survive the
  // broken lead before it.
  const TextBlock damaged =
      LayoutText(fonts, std::string("ok\xff\xc3(\xe2\x82"), 30, false, TextAnchor::MiddleLeft, box);
  EXPECT_EQ(damaged.lines, 1);
  EXPECT_GE(damaged.glyphs.size(), 3u);  // "ok", replacement marks and "("
  const TextBlock empty = LayoutText(fonts, "", 30, false, TextAnchor::MiddleCenter, box);
  EXPECT_TRUE(empty.glyphs.empty());
  EXPECT_NEAR(empty.caret.x, 150, 0.5f);  // where typing would start: the centre

  std::string typed;
  AppendUtf8(typed, U'é');
  AppendUtf8(typed, U'🏏');
  EXPECT_EQ(typed, "é🏏");
  // Removes the whole four-byte emoji, not just its last byte, and leaves the two-byte letter
  // intact.
  PopCodePoint(typed);
  EXPECT_EQ(typed, "é");
}

}  // namespace
}  // namespace crease::render
