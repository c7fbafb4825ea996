// Floating-point text without the locale: std::to_chars / std::from_chars where the standard
// library has them for floats, and a portable stand-in where it does not (libc++ 13, the web
// toolchain's). The stand-in gives the same text as the standard form (the shortest decimal that
// reads back to the same float, fixed or scientific, whichever is shorter, fixed on a tie), so a
// saved record or a label reads the same on every platform.
#pragma once

#include <charconv>
#include <string_view>
#include <system_error>

namespace crease::compat {

std::to_chars_result ToChars(char* first, char* last, float value);
std::from_chars_result FromChars(const char* first, const char* last, double& value);

namespace portable {
// The stand-ins themselves, built on every platform so tests can hold them to the standard form.
std::to_chars_result ToChars(char* first, char* last, float value);
std::from_chars_result FromChars(const char* first, const char* last, double& value);
}  // namespace portable

}  // namespace crease::compat
