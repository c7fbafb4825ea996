// A new, empty folder for a benchmark's files on the disk the player's saves would use: under
// $TMPDIR, else /tmp. Empty when none can be made.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace crease::bench {

inline std::filesystem::path NewScratchFolder() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/crease-bench-XXXXXX";
  return ::mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}

}  // namespace crease::bench
