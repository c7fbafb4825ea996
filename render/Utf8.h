// UTF-8 decoding and encoding for text drawing and typing. Bytes that are not valid UTF-8 decode
// as U+FFFD one at a time, so a damaged text still draws and never stalls.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace crease::render {

constexpr char32_t kReplacementChar = 0xFFFD;

// Decodes the code point at `pos` and moves `pos` past it.
char32_t NextCodePoint(std::string_view text, std::size_t& pos);
void AppendUtf8(std::string& out, char32_t cp);
// Removes the last code point (Backspace); an empty text stays empty.
void PopCodePoint(std::string& text);

}  // namespace crease::render
