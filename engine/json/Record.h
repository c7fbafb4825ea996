// JSON records: a plain struct lists its fields once and can then be written as one compact JSON
// object and read back from stored text.
//
//   struct Score {
//     int runs = 0;
//     std::string batter;
//     std::vector<int> balls;
//     CREASE_RECORD(Score, runs, batter, balls)
//   };
//   std::string text = crease::ToJson(score);          // {"runs":4,"batter":"Avi","balls":[1,0,4]}
//   std::optional<Score> back = crease::FromJson<Score>(text);
//
// Member types: int, bool, float, double, std::string, std::vector of any of these, and other
// records. Writing keeps the listed order. Reading fills the members present, keeps the default of
// each missing one and ignores unknown ones; anything else wrong with the text (not JSON, not UTF-8,
// not an object, nested deeper than the record, a member of the wrong type, an integer outside 32
// bits, a number outside its float type) gives no record at all, so a caller never works from half
// of a damaged text. Nothing here throws.
//
// Numbers that JSON cannot hold are written so that reading them back stays sane: NaN is written as
// null, and a null float member reads as its default; an infinity is written as the largest finite
// value of its sign. A string holding bytes that are not UTF-8 is written with U+FFFD in their place.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace crease {

// One listed field: its name in JSON and the member it names.
template <class Record, class Member>
struct Field {
  std::string_view name;
  Member Record::*member;
};
template <class Record, class Member>
Field(std::string_view, Member Record::*) -> Field<Record, Member>;

// Lists a record's fields, in declaration order, inside its struct (after the members):
//   CREASE_RECORD(GameData, GameEdition, Completed_edition, Trophies)
// Each member is written under its own name. The struct stays a plain aggregate.
#define CREASE_RECORD(Type, ...)                                  \
  static constexpr auto CreaseFields() {                          \
    return std::tuple{CREASE_DETAIL_FOR_EACH(Type, __VA_ARGS__)}; \
  }

template <class T>
concept JsonRecord = requires {
  T::CreaseFields();
};

template <class T>
std::string ToJson(const T& record) noexcept;

// No record when the text is damaged in any way; `error`, when given, receives a short reason
// for the log (it never quotes the text itself).
template <class T>
std::optional<T> FromJson(std::string_view text, std::string* error = nullptr) noexcept;

// ---------------------------------------------------------------------------------------------
// Implementation.

// Expands one Field per listed member, comma separated. The nested rescans allow 122 members; a
// longer list fails to compile rather than losing members.
#define CREASE_DETAIL_PARENS ()
#define CREASE_DETAIL_EXPAND(...) \
  CREASE_DETAIL_EXPAND3(CREASE_DETAIL_EXPAND3(CREASE_DETAIL_EXPAND3(__VA_ARGS__)))
#define CREASE_DETAIL_EXPAND3(...) \
  CREASE_DETAIL_EXPAND2(CREASE_DETAIL_EXPAND2(CREASE_DETAIL_EXPAND2(__VA_ARGS__)))
#define CREASE_DETAIL_EXPAND2(...) \
  CREASE_DETAIL_EXPAND1(CREASE_DETAIL_EXPAND1(CREASE_DETAIL_EXPAND1(__VA_ARGS__)))
#define CREASE_DETAIL_EXPAND1(...) \
  CREASE_DETAIL_EXPAND0(CREASE_DETAIL_EXPAND0(CREASE_DETAIL_EXPAND0(__VA_ARGS__)))
#define CREASE_DETAIL_EXPAND0(...) __VA_ARGS__
#define CREASE_DETAIL_FOR_EACH(Type, ...) \
  __VA_OPT__(CREASE_DETAIL_EXPAND(CREASE_DETAIL_FOR_EACH_STEP(Type, __VA_ARGS__)))
#define CREASE_DETAIL_FOR_EACH_STEP(Type, field, ...)                            \
  ::crease::Field<Type, decltype(Type::field)>{#field, &Type::field} __VA_OPT__( \
      , CREASE_DETAIL_FOR_EACH_AGAIN CREASE_DETAIL_PARENS(Type, __VA_ARGS__))
#define CREASE_DETAIL_FOR_EACH_AGAIN() CREASE_DETAIL_FOR_EACH_STEP

namespace detail {

using WriteJson = nlohmann::ordered_json;
using ReadJson = nlohmann::json;

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
constexpr bool kSupported =
    std::is_same_v<T, int> || std::is_same_v<T, bool> || std::is_same_v<T, float> ||
    std::is_same_v<T, double> || std::is_same_v<T, std::string> || IsVector<T>::value || JsonRecord<T>;

// How many levels of arrays and objects a value of type T can hold; a text nesting deeper
// cannot be this record, and is refused before it is parsed.
template <class T>
constexpr int Depth() {
  if constexpr (JsonRecord<T>) {
    int deepest = 0;
    std::apply(
        [&deepest](const auto&... field) {
          ((deepest =
                std::max(deepest, Depth<std::remove_cvref_t<decltype(std::declval<T&>().*field.member)>>())),
           ...);
        },
        T::CreaseFields());
    return 1 + deepest;
  } else if constexpr (IsVector<T>::value) {
    return 1 + Depth<typename T::value_type>();
  } else {
    return 0;
  }
}

// Why a read failed: `path` is built while unwinding ("items[2].id"), `reason` at the leaf.
struct ReadError {
  std::string path;
  std::string reason;
};

bool WrongType(ReadError* error, std::string_view expected, const ReadJson& found);
void PrependPath(ReadError* error, std::string_view step);

void WriteFloat(float value, WriteJson& out);
void WriteDouble(double value, WriteJson& out);
bool ReadInt(const ReadJson& in, int& out, ReadError* error);
bool ReadFloat(const ReadJson& in, float& out, ReadError* error);
bool ReadDouble(const ReadJson& in, double& out, ReadError* error);

std::string Dump(const WriteJson& value);
// Parses `text` into `out` unless it is empty, nests deeper than `max_depth` or is not JSON.
bool Parse(std::string_view text, int max_depth, ReadJson& out, std::string* error);
void Report(std::string* error, const ReadError& failure);

template <class T>
void WriteValue(const T& value, WriteJson& out) {
  static_assert(kSupported<T>,
                "a record member must be int, bool, float, double, std::string, "
                "std::vector of these, or another record");
  if constexpr (std::is_same_v<T, float>) {
    WriteFloat(value, out);
  } else if constexpr (std::is_same_v<T, double>) {
    WriteDouble(value, out);
  } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
    out = value;
  } else if constexpr (IsVector<T>::value) {
    out = WriteJson::array();
    auto& items = out.template get_ref<WriteJson::array_t&>();
    items.reserve(value.size());
    for (const auto& item : value) {
      WriteValue<typename T::value_type>(item, items.emplace_back());
    }
  } else {
    out = WriteJson::object();
    std::apply(
        [&](const auto&... field) { (WriteValue(value.*field.member, out[std::string(field.name)]), ...); },
        T::CreaseFields());
  }
}

// Reads from a parsed document the caller owns, so strings are moved out rather than copied.
template <class T>
bool ReadValue(ReadJson& in, T& out, ReadError* error) {
  static_assert(kSupported<T>,
                "a record member must be int, bool, float, double, std::string, "
                "std::vector of these, or another record");
  if constexpr (std::is_same_v<T, int>) {
    return ReadInt(in, out, error);
  } else if constexpr (std::is_same_v<T, float>) {
    return ReadFloat(in, out, error);
  } else if constexpr (std::is_same_v<T, double>) {
    return ReadDouble(in, out, error);
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!in.is_boolean()) {
      return WrongType(error, "true or false", in);
    }
    out = in.template get<bool>();
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!in.is_string()) {
      return WrongType(error, "a string", in);
    }
    out = std::move(in.template get_ref<std::string&>());
    return true;
  } else if constexpr (IsVector<T>::value) {
    if (!in.is_array()) {
      return WrongType(error, "an array", in);
    }
    auto& items = in.template get_ref<ReadJson::array_t&>();
    out.clear();
    out.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
      typename T::value_type item{};
      if (!ReadValue(items[i], item, error)) {
        PrependPath(error, "[" + std::to_string(i) + "]");
        return false;
      }
      out.push_back(std::move(item));
    }
    return true;
  } else {
    if (!in.is_object()) {
      return WrongType(error, "an object", in);
    }
    return std::apply(
        [&](const auto&... field) {
          auto read_field = [&](const auto& f) {
            auto it = in.find(f.name);
            if (it == in.end()) {
              return true;
            }
            if (ReadValue(*it, out.*f.member, error)) {
              return true;
            }
            PrependPath(error, "." + std::string(f.name));
            return false;
          };
          return (read_field(field) && ...);
        },
        T::CreaseFields());
  }
}

}  // namespace detail

template <class T>
std::string ToJson(const T& record) noexcept {
  static_assert(JsonRecord<T>, "ToJson writes records: list the fields with CREASE_RECORD");
  try {
    detail::WriteJson out;
    detail::WriteValue(record, out);
    return detail::Dump(out);
  } catch (...) {
    // Only allocation can fail here; an empty text reads back as no record.
    return {};
  }
}

template <class T>
std::optional<T> FromJson(std::string_view text, std::string* error) noexcept {
  static_assert(JsonRecord<T>, "FromJson reads records: list the fields with CREASE_RECORD");
  try {
    detail::ReadJson document;
    constexpr int kMaxDepth = detail::Depth<T>();
    if (!detail::Parse(text, kMaxDepth, document, error)) {
      return std::nullopt;
    }
    T record{};
    detail::ReadError failure;
    if (!detail::ReadValue(document, record, error != nullptr ? &failure : nullptr)) {
      detail::Report(error, failure);
      return std::nullopt;
    }
    return record;
  } catch (...) {
    if (error != nullptr) {
      *error = "out of memory";
    }
    return std::nullopt;
  }
}

}  // namespace crease
