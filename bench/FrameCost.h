// Shared by the drawn-frame benchmarks: the per-frame cost of a loop after a warm-up, as the
// player pays it. The CPU of the whole process counts every thread (a software rasteriser shades
// on worker threads, so the main thread alone hides most of the cost); the wall time of every
// frame is kept, for its median and its 99th percentile.
#pragma once

#include <algorithm>
#include <cstdio>
#include <ctime>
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
  double processCpu = 0;  // CPU seconds per frame, every thread of the process
  double mainCpu = 0;     // CPU seconds per frame, the calling thread
  double wall = 0;        // mean seconds per frame
  double wallP50 = 0;     // median frame
  double wallP99 = 0;     // the 99th percentile frame
  double wallMax = 0;     // the slowest frame
};

// The value below which `share` of the sorted `values` lie (nearest rank).
inline double Percentile(const std::vector<double>& sorted, double share) {
  if (sorted.empty()) {
    return 0;
  }
  const auto rank = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(rank, sorted.size() - 1)];
}

// Frames timed one by one, over one or more spells, and summed up at the end.
class FrameTimes {
 public:
  template <class F>
  void Run(F&& frame, int frames) {
    const double process0 = Seconds(CLOCK_PROCESS_CPUTIME_ID);
    const double main0 = Seconds(CLOCK_THREAD_CPUTIME_ID);
    double last = Seconds(CLOCK_MONOTONIC);
    for (int k = 0; k < frames; ++k) {
      frame();
      const double now = Seconds(CLOCK_MONOTONIC);
      walls_.push_back(now - last);
      last = now;
    }
    processCpu_ += Seconds(CLOCK_PROCESS_CPUTIME_ID) - process0;
    mainCpu_ += Seconds(CLOCK_THREAD_CPUTIME_ID) - main0;
  }

  Cost Summary() const {
    Cost c;
    if (walls_.empty()) {
      return c;
    }
    const auto n = static_cast<double>(walls_.size());
    std::vector<double> sorted = walls_;
    std::sort(sorted.begin(), sorted.end());
    double total = 0;
    for (double w : sorted) {
      total += w;
    }
    c.processCpu = processCpu_ / n;
    c.mainCpu = mainCpu_ / n;
    c.wall = total / n;
    c.wallP50 = Percentile(sorted, 0.5);
    c.wallP99 = Percentile(sorted, 0.99);
    c.wallMax = sorted.back();
    return c;
  }

 private:
  std::vector<double> walls_;
  double processCpu_ = 0, mainCpu_ = 0;
};

template <class F>
Cost Measure(F&& frame, int frames = kFrames) {
  for (int k = 0; k < kWarmUp; ++k) {
    frame();
  }
  FrameTimes times;
  times.Run(frame, frames);
  return times.Summary();
}

// Two loops measured in alternating spells, so a busy spell of the machine weighs on both alike.
struct Beside {
  Cost bare, measured;
};
template <class Bare, class F>
Beside MeasureBeside(Bare&& bare, F&& frame, int rounds = 3, int framesPerRound = kFrames / 3) {
  for (int k = 0; k < kWarmUp; ++k) {
    bare();
    frame();
  }
  FrameTimes a, b;
  for (int r = 0; r < rounds; ++r) {
    a.Run(bare, framesPerRound);
    b.Run(frame, framesPerRound);
  }
  return {a.Summary(), b.Summary()};
}

// The bare loop's cost and the measured one per frame, and their ratios, under labels padded to
// `width`.
inline void PrintBeside(const Cost& bare, const char* label, const Cost& cost, const char* ratioLabel,
                        int width) {
  auto row = [width](const char* name, const Cost& c) {
    std::printf("  %-*s: %8.3f ms CPU (all threads) %8.3f ms main thread  wall %8.3f ms p50 %8.3f ms p99\n",
                width, name, c.processCpu * 1e3, c.mainCpu * 1e3, c.wallP50 * 1e3, c.wallP99 * 1e3);
  };
  auto ratio = [](double a, double b) { return b > 0 ? a / b : 0; };
  row("bare clear and swap", bare);
  row(label, cost);
  std::printf("  %-*s: %8.2f x CPU (all threads) %8.2f x main thread     wall %8.2f x p50 %8.2f x p99\n",
              width, ratioLabel, ratio(cost.processCpu, bare.processCpu), ratio(cost.mainCpu, bare.mainCpu),
              ratio(cost.wallP50, bare.wallP50), ratio(cost.wallP99, bare.wallP99));
}

}  // namespace crease::bench
