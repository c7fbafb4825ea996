// A copy of the real content data folder under a fresh temporary directory, removed afterwards,
// for tests that break one file of it.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "common/TempDir.h"
#include "content/Content.h"

namespace crease::testing {

class ScratchContent {
 public:
  ScratchContent() : root_(dir_.path()) {
    std::filesystem::copy(DefaultContentDir() / "data", root_ / "data");
  }
  ScratchContent(const ScratchContent&) = delete;
  ScratchContent& operator=(const ScratchContent&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  std::filesystem::path File(const std::string& name) const { return root_ / "data" / name; }

  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(File(name), std::ios::binary | std::ios::trunc) << text;
  }
  void Edit(const std::string& name, const std::function<void(nlohmann::ordered_json&)>& edit) const {
    std::ifstream in(File(name));
    auto doc = nlohmann::ordered_json::parse(in);
    edit(doc);
    Write(name, doc.dump(2));
  }

 private:
  TempDir dir_;
  std::filesystem::path root_;
};

}  // namespace crease::testing
