// What every test program adds to GoogleTest so a test cannot pass by accident (the listener is
// installed by common/TestMain.cpp):
// - a fatal failure (ASSERT_*, FAIL) stops the whole test, also from inside a helper, instead of
//   only returning from the helper while the test goes on;
// - an exception that the engine's guards caught and logged during the test fails it, unless the
//   test said beforehand how many it means to provoke.
#pragma once

#include <cstdint>

namespace crease::testing {

// The running test provokes exactly `count` caught exceptions (a test of the guards themselves).
void ExpectCaughtExceptions(std::uint64_t count);

}  // namespace crease::testing
