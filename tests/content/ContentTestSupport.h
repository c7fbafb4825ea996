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

#include "common/ScratchContent.h"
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

}  // namespace crease::testing
