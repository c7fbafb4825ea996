// A headless engine with the memory store, the fixed 1/60 s step and a seeded random source.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/store/MemoryPrefStore.h"

namespace crease::testing {

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() : engine(std::make_unique<Engine>(std::make_unique<MemoryPrefStore>(), 12345)) {}
  // The scene goes down here, while the test's own members (which handlers may still touch in
  // their OnDisable) are alive.
  void TearDown() override {
    EXPECT_EQ(engine->random().ScriptErrors(), 0) << "a scripted value missed its draw";
    engine.reset();
  }

  std::unique_ptr<Engine> engine;
};

}  // namespace crease::testing
