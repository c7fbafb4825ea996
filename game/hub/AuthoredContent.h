// The authored content the game was started with, for the subsystems below the data assets (the
// records fall back to its authored values). Set once at start; null before.
#pragma once

#include "content/Content.h"

namespace crease {

struct AuthoredContent {
  AuthoredContent() = delete;
  static inline const GameContent* content = nullptr;
};

}  // namespace crease
