// Shared by the drawn-frame benchmarks: the per-frame cost of a loop, as main-thread CPU time and
// wall time, after a warm-up.
#pragma once

#include <ctime>

namespace crease::bench {

constexpr int kWarmUp = 60;
constexpr int kFrames = 600;

inline double Seconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Cost {
  double cpu = 0;   // main-thread CPU seconds per frame
  double wall = 0;  // seconds per frame
};

template <class F>
Cost Measure(F&& frame) {
  for (int k = 0; k < kWarmUp; ++k) {
    frame();
  }
  const double cpu0 = Seconds(CLOCK_THREAD_CPUTIME_ID);
  const double wall0 = Seconds(CLOCK_MONOTONIC);
  for (int k = 0; k < kFrames; ++k) {
    frame();
  }
  return {(Seconds(CLOCK_THREAD_CPUTIME_ID) - cpu0) / kFrames, (Seconds(CLOCK_MONOTONIC) - wall0) / kFrames};
}

}  // namespace crease::bench
