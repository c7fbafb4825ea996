#include "engine/json/Record.h"

#include <charconv>
#include <cmath>

#include "engine/compat/Charconv.h"

namespace crease::detail {
namespace {

bool Fail(ReadError* error, std::string_view reason) {
  if (error != nullptr) {
    error->reason = reason;
  }
  return false;
}

}  // namespace

bool WrongType(ReadError* error, std::string_view expected, const ReadJson& found) {
  if (error != nullptr) {
    error->reason = "expected " + std::string(expected) + ", found " + found.type_name();
  }
  return false;
}

void PrependPath(ReadError* error, std::string_view step) {
  if (error != nullptr) {
    error->path.insert(0, step);
  }
}

void Report(std::string* error, const ReadError& failure) {
  if (error == nullptr) {
    return;
  }
  std::string_view path = failure.path;
  if (path.starts_with('.')) {
    path.remove_prefix(1);
  }
  *error = path.empty() ? failure.reason : std::string(path) + ": " + failure.reason;
}

void WriteFloat(float value, WriteJson& out) {
  if (std::isnan(value)) {
    out = nullptr;
    return;
  }
  if (std::isinf(value)) {
    value = std::copysign(std::numeric_limits<float>::max(), value);
  }
  // The document keeps doubles; going through the float's shortest decimal makes 0.1f write as
  // 0.1 rather than 0.10000000149011612. For a few floats that decimal, rounded first to a double
  // and then to a float, lands on a neighbour; those are written exactly instead.
  char digits[32];
  auto written = compat::ToChars(digits, digits + sizeof digits, value);
  double wide = value;
  compat::FromChars(digits, written.ptr, wide);
  out = static_cast<float>(wide) == value ? wide : static_cast<double>(value);
}

void WriteDouble(double value, WriteJson& out) {
  if (std::isnan(value)) {
    out = nullptr;
  } else if (std::isinf(value)) {
    out = std::copysign(std::numeric_limits<double>::max(), value);
  } else {
    out = value;
  }
}

bool ReadInt(const ReadJson& in, int& out, ReadError* error) {
  constexpr std::int64_t kMin = std::numeric_limits<int>::min();
  constexpr std::int64_t kMax = std::numeric_limits<int>::max();
  // The parser keeps any integer up to 64 bits, and larger ones as doubles; neither fits an int.
  if (const auto* u = in.get_ptr<const ReadJson::number_unsigned_t*>()) {
    if (*u > static_cast<std::uint64_t>(kMax)) {
      return Fail(error, "integer out of the 32-bit range");
    }
    out = static_cast<int>(*u);
    return true;
  }
  if (const auto* i = in.get_ptr<const ReadJson::number_integer_t*>()) {
    if (*i < kMin || *i > kMax) {
      return Fail(error, "integer out of the 32-bit range");
    }
    out = static_cast<int>(*i);
    return true;
  }
  return WrongType(error, "an integer", in);
}

namespace {

// Any JSON number as a double; null (how NaN is written) leaves `out` alone.
bool ReadNumber(const ReadJson& in, double& out, ReadError* error) {
  if (in.is_null()) {
    return true;
  }
  if (!in.is_number()) {
    return WrongType(error, "a number", in);
  }
  double value = in.get<double>();
  // An exponent too large for a double parses as infinity.
  if (!std::isfinite(value)) {
    return Fail(error, "number out of range");
  }
  out = value;
  return true;
}

}  // namespace

bool ReadFloat(const ReadJson& in, float& out, ReadError* error) {
  if (in.is_null()) {
    return true;
  }
  double value = 0;
  if (!ReadNumber(in, value, error)) {
    return false;
  }
  auto narrow = static_cast<float>(value);
  if (!std::isfinite(narrow)) {
    return Fail(error, "number out of range for a float");
  }
  out = narrow;
  return true;
}

bool ReadDouble(const ReadJson& in, double& out, ReadError* error) {
  return ReadNumber(in, out, error);
}

std::string Dump(const WriteJson& value) {
  // Replacing stray bytes keeps the written text valid JSON instead of throwing on them.
  return value.dump(-1, ' ', false, WriteJson::error_handler_t::replace);
}

namespace {

// The depth of arrays and objects in a text, counted without parsing it, so that a text of
// 100,000 opening brackets costs one pass and no memory. Brackets inside strings do not count.
bool NestsWithin(std::string_view text, int max_depth) {
  int depth = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (in_string) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        in_string = false;
      }
      continue;
    }
    switch (c) {
      case '"':
        in_string = true;
        break;
      case '[':
      case '{':
        if (++depth > max_depth) {
          return false;
        }
        break;
      case ']':
      case '}':
        --depth;
        break;
      default:
        break;
    }
  }
  return true;
}

// The parser's message without its "last read" excerpt, which would copy stored text to the log.
std::string ParseReason(std::string_view what) {
  if (auto bracket = what.find("] "); what.starts_with('[') && bracket != std::string_view::npos) {
    what.remove_prefix(bracket + 2);
  }
  if (auto excerpt = what.find("; last read"); excerpt != std::string_view::npos) {
    what = what.substr(0, excerpt);
  }
  return std::string(what);
}

}  // namespace

bool Parse(std::string_view text, int max_depth, ReadJson& out, std::string* error) {
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    if (error != nullptr) {
      *error = "empty text";
    }
    return false;
  }
  // The parser would stop at a NUL byte and accept whatever follows; JSON text never holds one.
  if (text.find('\0') != std::string_view::npos) {
    if (error != nullptr) {
      *error = "NUL byte in the text";
    }
    return false;
  }
  if (!NestsWithin(text, max_depth)) {
    if (error != nullptr) {
      *error = "nested deeper than " + std::to_string(max_depth) + " levels";
    }
    return false;
  }
  try {
    out = ReadJson::parse(text.begin(), text.end());
    return true;
  } catch (const ReadJson::parse_error& e) {
    if (error != nullptr) {
      *error = ParseReason(e.what());
    }
    return false;
  } catch (const ReadJson::out_of_range&) {
    // 1e400 and the like; the parser's message would quote the number from the stored text.
    if (error != nullptr) {
      *error = "a number beyond the range of a double";
    }
    return false;
  }
}

}  // namespace crease::detail
