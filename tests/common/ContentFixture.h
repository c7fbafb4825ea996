// The real authored content, loaded once per test program, and fresh data assets from it.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "content/Content.h"
#include "game/GameAssets.h"

namespace crease::testing {

inline const GameContent& TestContent() {
  static const ContentResult loaded = LoadContent(DefaultContentDir());
  if (!loaded.content) {
    std::fprintf(stderr, "the authored content does not load: %s\n", loaded.error.c_str());
    std::abort();
  }
  return *loaded.content;
}

// The assets as a first start of the game sees them.
inline GameAssets& FreshAssets() {
  InitGameAssets(TestContent());
  return Assets();
}

}  // namespace crease::testing
