// Lookups for test helpers that fail the test on a path that names nothing: a helper that read
// a missing object as "hidden" or "not usable" would let a check that something is not there pass
// for a mistyped path.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/Engine.h"

namespace crease::testing {

// The object at `path` (destroyed ones are not found), or nullptr and a test failure.
inline GameObject* FindOrFail(const Engine& engine, std::string_view path) {
  GameObject* o = engine.Find(path);
  EXPECT_NE(o, nullptr) << "no object at " << path;
  return o;
}

// The object at `path`, for a test that goes on to use it: a missing one ends the test with a
// failure (the shared main turns the fatal failure into the end of the test) instead of a crash.
inline GameObject& MustFind(const Engine& engine, std::string_view path) {
  GameObject* o = engine.Find(path);
  if (o == nullptr) {
    [&] { FAIL() << "no object at " << path; }();
    throw std::runtime_error("no object at " + std::string(path));  // only without the shared main
  }
  return *o;
}

// A driver's yes-or-no answer ("ok true" or "ok false"); any other answer is a test failure.
inline bool DriverFlag(const std::string& answer, std::string_view command) {
  EXPECT_TRUE(answer == "ok true" || answer == "ok false") << command << ": " << answer;
  return answer == "ok true";
}

}  // namespace crease::testing
