// Shared by the content tests: the real content, loaded once, and a scratch copy of its data
// folder that a test can break one file of.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "content/Content.h"

namespace crease::testing {

inline const ContentResult& RealContent() {
  static const ContentResult loaded = LoadContent(DefaultContentDir());
  return loaded;
}

// Tests that read the real content; each fails at once, with the loader's message, when it
// does not load.
class RealContentTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(RealContent().content) << RealContent().error; }
  static const GameContent& Content() { return *RealContent().content; }
};

// A copy of the real data folder under a fresh temporary directory, removed afterwards.
class ScratchContent {
 public:
  ScratchContent() {
    static int serial = 0;
    root_ = std::filesystem::temp_directory_path() /
            ("crease_content_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    std::filesystem::copy(DefaultContentDir() / "data", root_ / "data");
  }
  ~ScratchContent() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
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
  std::filesystem::path root_;
};

}  // namespace crease::testing
