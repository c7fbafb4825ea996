// Shared by the drawn-frame benchmarks: the per-frame cost of a loop after a warm-up, as the CPU
// time of the whole process (every thread: a software rasteriser draws on worker threads), the
// main thread's CPU time and the wall time, each as a mean and with the wall time's p50 and p99.
#pragma once

#include <ctime>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace crease::bench {

constexpr int kWarmUp = 60;
constexpr int kFrames = 600;

inline double Seconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Cost {
  double cpu = 0;         // main-thread CPU seconds per frame
  double processCpu = 0;  // CPU seconds per frame of every thread of the process
  double wall = 0;        // seconds per frame, the mean
  double wallP50 = 0;
  double wallP99 = 0;
  double processCpuP50 = 0;
  double processCpuP99 = 0;
};

// The value at fraction `q` of the sorted samples (nearest rank).
inline double Percentile(std::vector<double>& samples, double q) {
  if (samples.empty()) {
    return 0;
  }
  std::sort(samples.begin(), samples.end());
  const auto last = samples.size() - 1;
  const auto at = std::min(last, static_cast<std::size_t>(q * static_cast<double>(samples.size())));
  return samples[at];
}

template <class F>
Cost Measure(F&& frame) {
  for (int k = 0; k < kWarmUp; ++k) {
    frame();
  }
  // Made before the clocks start, so the loop measured allocates nothing of its own.
  std::vector<double> walls(kFrames), processes(kFrames);
  const double cpu0 = Seconds(CLOCK_THREAD_CPUTIME_ID);
  const double process0 = Seconds(CLOCK_PROCESS_CPUTIME_ID);
  const double wall0 = Seconds(CLOCK_MONOTONIC);
  double wallBefore = wall0, processBefore = process0;
  for (int k = 0; k < kFrames; ++k) {
    frame();
    const double wall = Seconds(CLOCK_MONOTONIC);
    const double process = Seconds(CLOCK_PROCESS_CPUTIME_ID);
    walls[static_cast<std::size_t>(k)] = wall - wallBefore;
    processes[static_cast<std::size_t>(k)] = process - processBefore;
    wallBefore = wall;
    processBefore = process;
  }
  Cost c;
  c.cpu = (Seconds(CLOCK_THREAD_CPUTIME_ID) - cpu0) / kFrames;
  c.processCpu = (processBefore - process0) / kFrames;
  c.wall = (wallBefore - wall0) / kFrames;
  c.wallP50 = Percentile(walls, 0.50);
  c.wallP99 = Percentile(walls, 0.99);
  c.processCpuP50 = Percentile(processes, 0.50);
  c.processCpuP99 = Percentile(processes, 0.99);
  return c;
}

}  // namespace crease::bench
