/*
 * Passes key lookups and changes straight to values_, the store's only state, adding no checks or
 * defaults.
 */
#include "engine/store/MemoryPrefStore.h"

namespace crease {

int MemoryPrefStore::GetInt(std::string_view key) const {
  return values_.GetInt(key);
}

void MemoryPrefStore::SetInt(std::string_view key, int value) {
  values_.Set(key, value);
}

std::string MemoryPrefStore::GetString(std::string_view key) const {
  return values_.GetString(key);
}

void MemoryPrefStore::SetString(std::string_view key, std::string_view value) {
  // Copies the characters, so the stored value does not depend on the caller's buffer.
  values_.Set(key, std::string(value));
}

bool MemoryPrefStore::HasKey(std::string_view key) const {
  return values_.Has(key);
}

void MemoryPrefStore::DeleteKey(std::string_view key) {
  values_.Erase(key);
}

}  // namespace crease
