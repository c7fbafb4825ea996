// A preference store that lives only as long as the process: tests and tools use it where nothing
// should touch the disk. Commit() has nothing to make durable.
#pragma once

#include <string>
#include <string_view>

#include "engine/store/PrefMap.h"
#include "engine/store/PrefStore.h"

namespace crease {

class MemoryPrefStore final : public PrefStore {
 public:
  int GetInt(std::string_view key) const override;
  void SetInt(std::string_view key, int value) override;
  std::string GetString(std::string_view key) const override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void Commit() override {}

 private:
  PrefMap values_;
};

}  // namespace crease
