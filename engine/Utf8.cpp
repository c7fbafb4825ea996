/*
 * Converts text between UTF-8 bytes and code points and strips blank characters from its ends. The
 * decoder works from the lead byte, which gives the length and the smallest value allowed for it,
 * and then gathers six bits from each continuation byte. Trimming works on decoded code points, so
 * byte text has to pass through DecodeUtf8 first.
 */
#include "engine/Utf8.h"

namespace crease {

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int length = 0;
    char32_t c = 0;
    // The smallest code point that needs this length; anything lower is an overlong form. C0 80
    // decodes to 0, below 0x80, and is dropped.
    char32_t least = 0;
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2, c = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, c = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, c = lead & 0x07, least = 0x10000;
    } else {
      ++i;  // a stray continuation byte or a byte no UTF-8 text holds
      continue;
    }
    int taken = 1;
    for (; taken < length && i + taken < text.size(); ++taken) {
      const auto next = static_cast<unsigned char>(text[i + taken]);
      // The byte that breaks a sequence is not counted in taken, so it is read again as a lead. In
      // E2 82 41 the first two bytes are dropped and 41 still yields 'A'.
      if ((next & 0xC0) != 0x80) {
        break;
      }
      c = (c << 6) | (next & 0x3F);
    }
    if (taken == length && c >= least && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF)) {
      out.push_back(c);
    }
    i += static_cast<std::size_t>(taken);  // a broken sequence is dropped whole, up to where it broke
  }
  return out;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char32_t c : text) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      // U+00E9 gives C3 (0xC0 | 3) and then A9 (0x80 | 0x29).
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

bool IsInvisible(char32_t c) {
  struct Range {
    char32_t first, last;
  };
  static constexpr Range kInvisible[] = {
      {0x0000, 0x0020},   {0x007F, 0x00A0}, {0x00AD, 0x00AD}, {0x034F, 0x034F}, {0x061C, 0x061C},
      {0x115F, 0x1160},   {0x1680, 0x1680}, {0x17B4, 0x17B5}, {0x180B, 0x180F}, {0x2000, 0x200F},
      {0x2028, 0x202F},   {0x205F, 0x206F}, {0x2800, 0x2800}, {0x3000, 0x3000}, {0x3164, 0x3164},
      {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF}, {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFFB}, {0x1D173, 0x1D17A},
      {0xE0000, 0xE0FFF},
  };
  // Both ends of a range are included, so a single character is written as a range with equal
  // ends.
  for (const Range& r : kInvisible) {
    if (c >= r.first && c <= r.last) {
      return true;
    }
  }
  return false;
}

std::u32string TrimInvisible(std::u32string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsInvisible(text[begin])) {
    ++begin;
  }
  // Stopping at begin matters when all the text is invisible: the result is then empty and end -
  // begin cannot wrap.
  while (end > begin && IsInvisible(text[end - 1])) {
    --end;
  }
  return std::u32string(text.substr(begin, end - begin));
}

}  // namespace crease
