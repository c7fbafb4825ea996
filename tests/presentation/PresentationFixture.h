// A headless engine with the null sound backend, and small builders for animators and clips, for
// the match presentation's tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"

namespace crease::testing {

// States of `length` seconds, not looping; the first is the default.
inline AnimatorController States(const std::vector<std::string>& names, float length = 5) {
  AnimatorController c;
  for (const std::string& n : names) {
    c.states.push_back({n, {n, length, false, {}}});
  }
  c.defaultState = names.empty() ? "" : names.front();
  return c;
}

inline AudioClip Sound(std::string name) {
  return AudioClip{std::move(name), 1000, {16384}};
}

class PresentationTest : public EngineTest {
 protected:
  void SetUp() override {
    auto owned = std::make_unique<NullAudioBackend>();
    audio = owned.get();
    Audio::SetBackend(std::move(owned));
  }
  void TearDown() override {
    EngineTest::TearDown();
    Audio::SetBackend(nullptr);
  }

  std::vector<std::string> Played() const {
    std::vector<std::string> names;
    for (const auto& p : audio->played) {
      names.push_back(p.clip->name);
    }
    return names;
  }

  // Runs single frames until `done` holds or `seconds` of game time pass; the time it held, or -1.
  template <class Pred>
  double RunUntil(Pred done, double seconds) {
    const double end = engine->nowUs() / 1e6 + seconds;
    while (engine->nowUs() / 1e6 < end) {
      engine->RunFrames(1);
      if (done()) {
        return engine->nowUs() / 1e6;
      }
    }
    return -1;
  }

  NullAudioBackend* audio = nullptr;
};

}  // namespace crease::testing
