// Lays a label's text out in its rectangle: words wrap at the rectangle's width, explicit line
// breaks are kept, each line is aligned by the label's anchor, and a text too tall for its box (or
// with a word too wide for it) is drawn smaller, down to a floor, rather than spilling out.
#pragma once

#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "render/Font.h"

namespace crease::render {

struct PlacedGlyph {
  const Glyph* glyph;
  float x, y;  // the pen on the baseline, in the rectangle's coordinates
};

struct TextBlock {
  std::vector<PlacedGlyph> glyphs;
  float size = 0;        // the font size used, after any shrinking
  float lineHeight = 0;  // baseline to baseline
  int lines = 0;
  Vec2 caret{};   // the pen after the last character: where typing goes on
  Rect bounds{};  // the inked lines' box (line height by widest line)
};

// The smallest size a text is shrunk to, as a fraction of its own size.
constexpr float kMinShrink = 0.5f;

// `singleLine`: no wrapping; a line too wide at the smallest size is cut and ends in "…".
TextBlock LayoutText(FontSet& fonts, std::string_view text, float fontSize, bool bold, TextAnchor alignment,
                     const Rect& rect, bool singleLine = false);

}  // namespace crease::render
