// Strict reading of one authored JSON file. Authored content is checked harder than saved records:
// every listed member must be present, no unknown member may appear (a misspelt name is a fault,
// not a default), and each value must have its exact type. The first fault is kept, worded as
// "<file>: <path>: <message>", so start-up can stop with one line that says where to look.
#pragma once

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json/Record.h"
#include "engine/ui/Color.h"

namespace crease {

// "teams[3]" + "squad" → "teams[3].squad"; the root path is empty.
std::string MemberPath(std::string_view path, std::string_view member);
// "teams[3].squad" + 4 → "teams[3].squad[4]".
std::string IndexPath(std::string_view path, std::size_t index);

// The wording the content files' messages share.
std::string Quoted(std::string_view text);
template <class List>
std::string OneOf(const List& names) {
  std::string out;
  for (std::string_view name : names) {
    out += out.empty() ? "" : ", ";
    out += name;
  }
  return "one of " + out;
}

// Code points of a text the JSON reader has already found to be UTF-8.
int CharacterCount(std::string_view text);
// What is wrong with a name shown on labels and compared exactly, or nothing: it must not be
// empty or longer than `maxLength` characters, start or end with a space (two names would look
// equal while comparing different), or hold a control character.
std::optional<std::string> NameFault(std::string_view name, int maxLength);

class ContentReader {
 public:
  using Json = nlohmann::json;

  explicit ContentReader(const std::filesystem::path& file);

  // Reads and parses the whole file; false when it is missing, unreadable, too large or not JSON.
  bool Load(Json& out);

  // `value` is an object holding exactly `names`.
  bool Members(const Json& value, std::string_view path, std::initializer_list<std::string_view> names);
  bool Array(const Json& value, std::string_view path);
  bool Int(const Json& value, std::string_view path, int& out);
  bool String(const Json& value, std::string_view path, std::string& out);
  // A colour written "#RRGGBB", in either case.
  bool Colour(const Json& value, std::string_view path, Color& out);

  // A record listed with CREASE_RECORD, every member required.
  template <class T>
  bool Record(const Json& value, std::string_view path, T& out);

  // Keeps the first fault only: later ones are usually consequences of it.
  bool Fail(std::string_view path, std::string_view message);

  bool Ok() const { return error_.empty(); }
  const std::string& Error() const { return error_; }
  const std::string& File() const { return file_; }

 private:
  template <class T>
  bool Value(const Json& value, std::string_view path, T& out);

  std::filesystem::path path_;
  std::string file_;  // the path as messages show it
  std::string error_;
};

template <class T>
bool ContentReader::Record(const Json& value, std::string_view path, T& out) {
  static_assert(JsonRecord<T>, "Record reads types listed with CREASE_RECORD");
  if (!value.is_object()) {
    return Fail(path, std::string("expected an object, found ") + value.type_name());
  }
  constexpr auto fields = T::CreaseFields();
  const bool membersOk = std::apply(
      [&](const auto&... field) {
        auto read = [&](const auto& f) {
          const std::string at = MemberPath(path, f.name);
          const auto it = value.find(f.name);
          if (it == value.end()) {
            return Fail(at, "missing");
          }
          return Value(*it, at, out.*f.member);
        };
        return (read(field) && ...);
      },
      fields);
  if (!membersOk) {
    return false;
  }
  for (const auto& item : value.items()) {
    const std::string& key = item.key();  // a plain name: older compilers cannot capture a binding
    const bool listed =
        std::apply([&](const auto&... field) { return ((field.name == key) || ...); }, fields);
    if (!listed) {
      return Fail(MemberPath(path, key), "unknown member");
    }
  }
  return true;
}

template <class T>
bool ContentReader::Value(const Json& value, std::string_view path, T& out) {
  if constexpr (std::is_same_v<T, int>) {
    return Int(value, path, out);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return String(value, path, out);
  } else if constexpr (JsonRecord<T>) {
    return Record(value, path, out);
  } else {
    static_assert(std::is_same_v<T, std::vector<typename T::value_type>>,
                  "authored records hold int, std::string, std::vector of these, or records");
    if (!Array(value, path)) {
      return false;
    }
    out.clear();
    for (std::size_t i = 0; i < value.size(); ++i) {
      typename T::value_type item{};
      if (!Value(value[i], IndexPath(path, i), item)) {
        return false;
      }
      out.push_back(std::move(item));
    }
    return true;
  }
}

}  // namespace crease
