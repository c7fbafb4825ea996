/*
 * Turns a UTF-8 string into glyphs placed inside a rectangle: it decodes the text to code points,
 * picks a size, breaks lines, then sets each glyph on its baseline. Widths are measured in ems, so
 * shrinking only changes the limit (box width / size) they are held against. Lines are index
 * ranges into one code point vector, so that vector must not change between the breaking and the
 * placing. The y axis points up: later lines get a smaller y.
 */
#include "render/TextLayout.h"

#include <algorithm>

#include "render/Utf8.h"

namespace crease::render {

namespace {

struct Line {
  std::size_t begin = 0, end = 0;  // indices into the code points; end excludes trailing spaces
  float width = 0;                 // em units
};

struct Wrapped {
  std::vector<Line> lines;
  bool brokeWord = false;  // a word wider than the box had to be cut
};

// Pen advance from `prev` to `cp` (kerning included), in em units.
float Advance(FontSet& fonts, char32_t prev, char32_t cp, bool bold) {
  const Glyph* g = fonts.Get(cp, bold);
  return (g ? g->advance : 0) + (prev != 0 ? fonts.Kerning(prev, cp, bold) : 0);
}

Wrapped Wrap(FontSet& fonts, const std::vector<char32_t>& cps, bool bold, float maxWidthEm) {
  Wrapped out;
  std::size_t i = 0;
  const std::size_t n = cps.size();
  // Runs once even for empty text, and once more after a closing line break: "a\n" leaves i = 2 =
  // n and adds an empty second line. There is thus at least one line, and LayoutText can take
  // size() - 1.
  while (i <= n) {
    Line line{i, i, 0};
    float pen = 0;
    std::size_t breakAt = 0;  // index of the last space in the line, 0 for none
    float widthAtBreak = 0;
    char32_t prev = 0;
    std::size_t k = i;
    bool ended = false;
    for (; k < n; ++k) {
      const char32_t cp = cps[k];
      if (cp == '\n') {
        ended = true;
        break;
      }
      const float next = pen + Advance(fonts, prev, cp, bold);
      // Spaces may run past the edge, as they are trimmed below. k > i keeps at least one
      // character on the line, so a box narrower than a letter still moves forward.
      if (cp != ' ' && next > maxWidthEm && k > i) {
        break;
      }
      if (cp == ' ') {
        breakAt = k;
        // The width before the space, since the line will end ahead of it.
        widthAtBreak = pen;
      }
      pen = next;
      prev = cp;
    }
    if (k >= n || ended) {
      line.end = k;
      line.width = pen;
      i = k + 1;  // past the line break (or past the end)
    } else if (breakAt > i) {
      line.end = breakAt;
      line.width = widthAtBreak;
      i = breakAt + 1;
    } else {
      // No space after the line's start to break at: cut here, and the flag makes LayoutText try a
      // smaller size.
      out.brokeWord = true;
      line.end = k;
      line.width = pen;
      i = k;
    }
    // Trailing spaces take no room when the line is aligned.
    while (line.end > line.begin && cps[line.end - 1] == ' ') {
      --line.end;
      // Takes off exactly what the loop above added for this space, kerning with its left
      // neighbour included.
      line.width -= Advance(fonts, line.end > line.begin ? cps[line.end - 1] : 0, ' ', bold);
    }
    out.lines.push_back(line);
    if (k >= n && !ended) {
      break;
    }
  }
  return out;
}

float LineWidth(FontSet& fonts, const std::vector<char32_t>& cps, bool bold) {
  float pen = 0;
  char32_t prev = 0;
  for (const char32_t cp : cps) {
    pen += Advance(fonts, prev, cp, bold);
    prev = cp;
  }
  return pen;
}

// One line, shrunk towards the floor until it fits; at the floor, cut with an ellipsis.
Wrapped OneLine(FontSet& fonts, std::vector<char32_t>& cps, bool bold, float fontSize, const Rect& rect,
                float& size) {
  for (char32_t& cp : cps) {
    cp = cp == '\n' ? U' ' : cp;
  }
  size = fontSize;
  // Each step takes a tenth off and none may pass the floor: 40 goes 36, 32.4, 29.2, 26.2, 23.6,
  // 21.3 and stops, as 19.1 is under 20.
  while (LineWidth(fonts, cps, bold) * size > rect.width && size * 0.9f >= fontSize * kMinShrink) {
    size *= 0.9f;
  }
  const float limit = rect.width / size;
  if (LineWidth(fonts, cps, bold) > limit) {
    constexpr char32_t kEllipsis = U'\u2026';
    // Drops a character and any spaces before it, tries the ellipsis, and takes it off again if
    // the line is still too wide. A lone ellipsis is kept even when it does not fit.
    while (!cps.empty()) {
      cps.pop_back();
      while (!cps.empty() && cps.back() == ' ') {
        cps.pop_back();
      }
      cps.push_back(kEllipsis);
      if (LineWidth(fonts, cps, bold) <= limit || cps.size() == 1) {
        break;
      }
      cps.pop_back();
    }
  }
  Wrapped out;
  out.lines.push_back({0, cps.size(), LineWidth(fonts, cps, bold)});
  return out;
}

}  // namespace

TextBlock LayoutText(FontSet& fonts, std::string_view text, float fontSize, bool bold, TextAnchor alignment,
                     const Rect& rect, bool singleLine) {
  TextBlock block;
  // The block's size stays 0 here, which tells a caller that nothing was laid out.
  if (!fonts.loaded() || fontSize <= 0) {
    return block;
  }
  std::vector<char32_t> cps;
  cps.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t cp = NextCodePoint(text, pos);
    // Without '\r', a CRLF pair counts as one line break.
    if (cp != '\r') {
      cps.push_back(cp == '\t' ? U' ' : cp);
    }
  }
  const FaceMetrics& m = fonts.metrics(bold);
  const float lineEm = m.ascent + m.descent + m.lineGap;

  // Shrink in steps until the lines fit the box (a little overflow is allowed: labels are often
  // sized to the text's cap height) or the floor is reached.
  float size = fontSize;
  Wrapped wrapped;
  if (singleLine) {
    wrapped = OneLine(fonts, cps, bold, fontSize, rect, size);
  }
  while (!singleLine) {
    wrapped = Wrap(fonts, cps, bold, rect.width / size);
    const float height =
        (static_cast<float>(wrapped.lines.size() - 1) * lineEm + m.ascent + m.descent) * size;
    const bool fits = height <= rect.height * 1.15f + 0.5f && !wrapped.brokeWord;
    if (fits || size * 0.9f < fontSize * kMinShrink) {
      break;
    }
    size *= 0.9f;
  }

  block.size = size;
  block.lineHeight = lineEm * size;
  block.lines = static_cast<int>(wrapped.lines.size());
  const float blockHeight = (static_cast<float>(block.lines - 1) * lineEm + m.ascent + m.descent) * size;

  // Relies on the anchors being numbered row by row: 5 gives column 2, row 1, the middle right.
  const int column = static_cast<int>(alignment) % 3;  // 0 left, 1 centre, 2 right
  const int row = static_cast<int>(alignment) / 3;     // 0 upper, 1 middle, 2 lower
  const float top = rect.y + rect.height;
  float firstBaseline = 0;
  if (row == 0) {
    firstBaseline = top - m.ascent * size;
  } else if (row == 1) {
    firstBaseline = rect.y + rect.height / 2 + blockHeight / 2 - m.ascent * size;
  } else {
    firstBaseline = rect.y + blockHeight - m.ascent * size;
  }

  float widest = 0;
  for (std::size_t li = 0; li < wrapped.lines.size(); ++li) {
    const Line& line = wrapped.lines[li];
    const float width = line.width * size;
    widest = std::max(widest, width);
    float x = rect.x;
    if (column == 1) {
      x = rect.x + (rect.width - width) / 2;
    } else if (column == 2) {
      x = rect.x + rect.width - width;
    }
    const float y = firstBaseline - static_cast<float>(li) * block.lineHeight;
    char32_t prev = 0;
    for (std::size_t k = line.begin; k < line.end; ++k) {
      const char32_t cp = cps[k];
      const Glyph* g = fonts.Get(cp, bold);
      if (g == nullptr) {
        continue;
      }
      if (prev != 0) {
        x += fonts.Kerning(prev, cp, bold) * size;
      }
      // A glyph without a bitmap places nothing but still moves the pen.
      if (g->hasBitmap) {
        block.glyphs.push_back({g, x, y});
      }
      x += g->advance * size;
      prev = cp;
    }
    // Overwritten for each line, so the last line's pen remains; empty text leaves it at the
    // aligned start.
    block.caret = {x, y};
  }
  block.bounds = {rect.x + (column == 0   ? 0
                            : column == 1 ? (rect.width - widest) / 2
                                          : rect.width - widest),
                  firstBaseline - static_cast<float>(block.lines - 1) * block.lineHeight - m.descent * size,
                  widest, blockHeight};
  return block;
}

}  // namespace crease::render
