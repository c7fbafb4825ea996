/*
 * Loads one JSON file and checks its values piece by piece, turning a fault into one line that
 * names the file and the place in it. Load comes first and fills the document; callers then hand
 * parts of it to the checks, along with the path reached so far, which MemberPath and IndexPath
 * extend. A failing check returns false through Fail, so calls can be chained with && and stop at
 * the first fault. Int, String and Colour write their result only once the value has passed.
 */
#include "content/ContentReader.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>

namespace crease {

namespace {

// Authored files are a few kilobytes; anything near this is not content.
constexpr std::uintmax_t kMaxFileBytes = 4u << 20;
// The deepest authored file (teams → team → squad → player) is four levels.
constexpr int kMaxDepth = 8;

}  // namespace

std::string MemberPath(std::string_view path, std::string_view member) {
  std::string out(path);
  if (!out.empty()) {
    out += '.';
  }
  out += member;
  return out;
}

std::string IndexPath(std::string_view path, std::size_t index) {
  return std::string(path) + "[" + std::to_string(index) + "]";
}

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// Counts the bytes that are not UTF-8 continuation bytes (binary 10xxxxxx). "é" is C3 A9: C3 masks
// to C0 and counts, A9 masks to 80 and does not, giving 1.
int CharacterCount(std::string_view text) {
  return static_cast<int>(std::count_if(
      text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::optional<std::string> NameFault(std::string_view name, int maxLength) {
  if (name.empty()) {
    return "must not be empty";
  }
  if (CharacterCount(name) > maxLength) {
    return Quoted(name) + " is longer than " + std::to_string(maxLength) + " characters";
  }
  if (name.front() == ' ' || name.back() == ' ') {
    return Quoted(name) + " starts or ends with a space";
  }
  for (char c : name) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and every
    // accented letter would pass for a control character.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) {
      return "holds a control character";
    }
  }
  return std::nullopt;
}

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

}  // namespace

ContentReader::ContentReader(const std::filesystem::path& file) : path_(file), file_(file.string()) {}

bool ContentReader::Fail(std::string_view path, std::string_view message) {
  if (error_.empty()) {
    error_ = file_ + ": ";
    if (!path.empty()) {
      error_ += std::string(path) + ": ";
    }
    error_ += message;
  }
  return false;
}

bool ContentReader::Load(Json& out) {
  std::error_code ec;
  const auto status = std::filesystem::status(path_, ec);
  if (!std::filesystem::exists(status)) {
    return Fail("", "file not found");
  }
  if (!std::filesystem::is_regular_file(status)) {
    return Fail("", "not a regular file");
  }
  // The size is checked before reading, so an oversized file is never held in memory. Exactly 4
  // MiB still passes.
  const auto size = std::filesystem::file_size(path_, ec);
  if (ec) {
    return Fail("", "cannot be read: " + ec.message());
  }
  if (size > kMaxFileBytes) {
    return Fail("", "larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB");
  }
  std::ifstream in(path_, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A stream that did not open only yields an empty text, so testing here is early enough to
  // report it as unreadable and not as bad JSON.
  if (in.bad() || !in.is_open()) {
    return Fail("", "cannot be read");
  }
  std::string why;
  if (!detail::Parse(text, kMaxDepth, out, &why)) {
    return Fail("", "not valid JSON: " + why);
  }
  return true;
}

// Missing names are looked for before unknown ones, so an item with "prize" for "price" is
// reported as "price: missing". Callers index the const object with [] afterwards, which is only
// defined for keys that exist.
bool ContentReader::Members(const Json& value, std::string_view path,
                            std::initializer_list<std::string_view> names) {
  if (!value.is_object()) {
    return Fail(path, std::string("expected an object, found ") + value.type_name());
  }
  for (std::string_view name : names) {
    if (!value.contains(name)) {
      return Fail(MemberPath(path, name), "missing");
    }
  }
  for (const auto& [key, unused] : value.items()) {
    bool listed = false;
    for (std::string_view name : names) {
      listed = listed || name == key;
    }
    if (!listed) {
      return Fail(MemberPath(path, key), "unknown member");
    }
  }
  return true;
}

bool ContentReader::Array(const Json& value, std::string_view path) {
  if (!value.is_array()) {
    return Fail(path, std::string("expected an array, found ") + value.type_name());
  }
  return true;
}

bool ContentReader::Int(const Json& value, std::string_view path, int& out) {
  constexpr auto kMin = static_cast<Json::number_integer_t>(std::numeric_limits<int>::min());
  constexpr auto kMax = static_cast<Json::number_integer_t>(std::numeric_limits<int>::max());
  // The unsigned case must come first: nlohmann's signed pointer also matches unsigned numbers,
  // and 18446744073709551615 would then read as -1 and pass the range check.
  if (const auto* u = value.get_ptr<const Json::number_unsigned_t*>()) {
    if (*u > static_cast<Json::number_unsigned_t>(kMax)) {
      return Fail(path, "integer out of the 32-bit range");
    }
    out = static_cast<int>(*u);
    return true;
  }
  if (const auto* i = value.get_ptr<const Json::number_integer_t*>()) {
    if (*i < kMin || *i > kMax) {
      return Fail(path, "integer out of the 32-bit range");
    }
    out = static_cast<int>(*i);
    return true;
  }
  // Fractions end here too, even 3.0: nothing is rounded to an integer.
  return Fail(path, std::string("expected an integer, found ") + value.type_name());
}

bool ContentReader::String(const Json& value, std::string_view path, std::string& out) {
  if (!value.is_string()) {
    return Fail(path, std::string("expected a string, found ") + value.type_name());
  }
  out = value.get<std::string>();
  return true;
}

bool ContentReader::Colour(const Json& value, std::string_view path, Color& out) {
  std::string text;
  if (!String(value, path, text)) {
    return false;
  }
  int channel[3] = {};
  // The length test guards the indices 1 to 6 used below, and the loop stops at the first bad
  // digit. "#1E90FF" gives 1*16+14 = 30, 9*16+0 = 144 and 15*16+15 = 255.
  bool ok = text.size() == 7 && text[0] == '#';
  for (std::size_t i = 0; ok && i < 3; ++i) {
    const int hi = HexDigit(text[1 + 2 * i]);
    const int lo = HexDigit(text[2 + 2 * i]);
    ok = hi >= 0 && lo >= 0;
    channel[i] = hi * 16 + lo;
  }
  if (!ok) {
    return Fail(path, "expected a colour \"#RRGGBB\", found " + Quoted(text));
  }
  out = Color::Rgb(channel[0], channel[1], channel[2]);
  return true;
}

}  // namespace crease
