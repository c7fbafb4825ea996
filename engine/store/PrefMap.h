// The in-memory form both backends read from: each key holds exactly one integer or one text.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace crease {

using PrefValue = std::variant<int, std::string>;

// std::less<> lets lookups take a string_view without building a std::string per read.
class PrefMap {
 public:
  int GetInt(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
      return 0;
    }
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : 0;
  }

  std::string GetString(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
      return {};
    }
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string();
  }

  bool Has(std::string_view key) const { return values_.find(key) != values_.end(); }
  const PrefValue* Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
  }

  void Set(std::string_view key, PrefValue value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
      values_.emplace(std::string(key), std::move(value));
    } else {
      it->second = std::move(value);
    }
  }

  // Every key with its value, in key order.
  const std::map<std::string, PrefValue, std::less<>>& All() const { return values_; }

  // True when the key was there.
  bool Erase(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) {
      return false;
    }
    values_.erase(it);
    return true;
  }

 private:
  std::map<std::string, PrefValue, std::less<>> values_;
};

}  // namespace crease
