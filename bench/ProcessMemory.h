// The process's memory as the kernel counts it: the resident set (and its peak) from
// /proc/self/status, the proportional set (shared pages split between their users) from
// /proc/self/smaps_rollup. Zero where the file or line is missing.
#pragma once

#include <cstdio>
#include <cstring>

namespace crease::bench {

struct Memory {
  double rssMb = 0;
  double peakRssMb = 0;
  double pssMb = 0;
};

// The value in kB of the line of `file` that starts with `key`.
inline double ReadKb(const char* file, const char* key) {
  std::FILE* f = std::fopen(file, "r");
  if (f == nullptr) {
    return 0;
  }
  char line[256];
  double kb = 0;
  const std::size_t n = std::strlen(key);
  while (std::fgets(line, sizeof line, f) != nullptr) {
    if (std::strncmp(line, key, n) == 0) {
      std::sscanf(line + n, "%lf", &kb);
      break;
    }
  }
  std::fclose(f);
  return kb;
}

inline Memory ReadMemory() {
  return {ReadKb("/proc/self/status", "VmRSS:") / 1024, ReadKb("/proc/self/status", "VmHWM:") / 1024,
          ReadKb("/proc/self/smaps_rollup", "Pss:") / 1024};
}

}  // namespace crease::bench
