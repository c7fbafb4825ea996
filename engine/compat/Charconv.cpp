#include "engine/compat/Charconv.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace crease::compat {

namespace portable {

namespace {

std::to_chars_result Put(char* first, char* last, const std::string& text) {
  if (static_cast<std::size_t>(last - first) < text.size()) {
    return {last, std::errc::value_too_large};
  }
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc{}};
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::to_chars_result ToChars(char* first, char* last, float value) {
  if (std::isnan(value)) {
    return Put(first, last, std::signbit(value) ? "-nan" : "nan");
  }
  if (std::isinf(value)) {
    return Put(first, last, value < 0 ? "-inf" : "inf");
  }
  std::string sign = std::signbit(value) ? "-" : "";
  if (value == 0) {
    return Put(first, last, sign + "0");
  }
  // The fewest significant digits that read back to the same float; printf rounds correctly, so
  // that is also the nearest such decimal.
  char buf[64];
  for (int precision = 1; precision <= 9; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, static_cast<double>(std::fabs(value)));
    if (std::strtof(buf, nullptr) == std::fabs(value)) {
      break;
    }
  }
  // buf is d[.ddd]e±XX: the digits and the decimal exponent of the first digit.
  std::string digits;
  const char* p = buf;
  for (; *p != 'e'; ++p) {
    if (IsDigit(*p)) {
      digits += *p;
    }
  }
  const int exponent = std::atoi(p + 1);
  while (digits.size() > 1 && digits.back() == '0') {
    digits.pop_back();
  }
  const int count = static_cast<int>(digits.size());

  std::string scientific = digits.substr(0, 1);
  if (count > 1) {
    scientific += "." + digits.substr(1);
  }
  char expText[16];
  std::snprintf(expText, sizeof expText, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  scientific += expText;

  std::string fixed;
  if (exponent >= count - 1) {
    // A whole number is written with its exact digits, as the standard form does (123456792,
    // not the shortest 123456790): as many characters either way.
    char whole[64];
    std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(std::fabs(value)));
    fixed = whole;
  } else if (exponent >= 0) {
    fixed = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
            digits.substr(static_cast<std::size_t>(exponent + 1));
  } else {
    fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }
  return Put(first, last, sign + (fixed.size() <= scientific.size() ? fixed : scientific));
}

std::from_chars_result FromChars(const char* first, const char* last, double& value) {
  // The standard form's grammar: [-]digits[.digits][(e|E)[+|-]digits], at least one digit before
  // the exponent; no leading space or plus sign, unlike strtod.
  const char* p = first;
  if (p != last && *p == '-') {
    ++p;
  }
  int mantissaDigits = 0;
  for (; p != last && IsDigit(*p); ++p) {
    ++mantissaDigits;
  }
  if (p != last && *p == '.') {
    ++p;
    for (; p != last && IsDigit(*p); ++p) {
      ++mantissaDigits;
    }
  }
  if (mantissaDigits == 0) {
    return {first, std::errc::invalid_argument};
  }
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (q != last && (*q == '+' || *q == '-')) {
      ++q;
    }
    if (q != last && IsDigit(*q)) {
      while (q != last && IsDigit(*q)) {
        ++q;
      }
      p = q;
    }
  }
  // strtod reads the C locale's decimal point, and the game never changes the locale.
  const std::string text(first, p);
  errno = 0;
  const double read = std::strtod(text.c_str(), nullptr);
  if (errno == ERANGE && std::isinf(read)) {
    return {p, std::errc::result_out_of_range};
  }
  value = read;
  return {p, std::errc{}};
}

}  // namespace portable

#if defined(__cpp_lib_to_chars)

std::to_chars_result ToChars(char* first, char* last, float value) {
  return std::to_chars(first, last, value);
}

std::from_chars_result FromChars(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value);
}

#else

std::to_chars_result ToChars(char* first, char* last, float value) {
  return portable::ToChars(first, last, value);
}

std::from_chars_result FromChars(const char* first, const char* last, double& value) {
  return portable::FromChars(first, last, value);
}

#endif

}  // namespace crease::compat
