// A headless engine with the memory store, the fixed 1/60 s step and a seeded random source. A
// test fails when a value it scripted was drawn out of range or never drawn at all: dice that were
// never rolled mean the test did not play what it says.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "common/StrictTests.h"
#include "engine/Engine.h"
#include "engine/store/MemoryPrefStore.h"

namespace crease::testing {

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() : engine(std::make_unique<Engine>(std::make_unique<MemoryPrefStore>(), 12345)) {}
  // The scene goes down here, while the test's own members (which handlers may still touch in
  // their OnDisable) are alive.
  void TearDown() override {
    CheckScriptedValues();
    engine.reset();
  }

  // Every scripted value was drawn, each within its draw's range. A test that stopped on a fatal
  // failure leaves values behind for that reason alone, so only their range counts then.
  void CheckScriptedValues() {
    if (!engine) {
      return;
    }
    EXPECT_EQ(engine->random().ScriptErrors(), 0) << "a scripted value missed its draw";
    if (!HasFatalFailure()) {
      EXPECT_EQ(engine->random().ScriptedLeft(), 0u) << "scripted values were never drawn";
    }
  }

  std::unique_ptr<Engine> engine;
};

}  // namespace crease::testing
