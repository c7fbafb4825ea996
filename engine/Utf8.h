// UTF-8 text as characters: decoding that drops what is not UTF-8 (stray continuation bytes,
// overlong forms, surrogates, truncated sequences), and the characters a reader cannot see.
#pragma once

#include <string>
#include <string_view>

namespace crease {

// The code points of `text`; bytes that do not form a valid UTF-8 sequence are dropped.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

// Characters that show nothing on their own: blanks of every width, line and paragraph breaks,
// control characters, format characters (zero-width space and joiners, direction marks, the byte
// order mark, soft hyphen), variation selectors, and the filler letters that render as blank.
bool IsInvisible(char32_t c);

// `text` decoded, without invisible characters at either end.
std::u32string TrimInvisible(std::u32string_view text);

}  // namespace crease
