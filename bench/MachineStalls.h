// Stalls the machine imposes on everything: a child process whose threads only sleep a
// millisecond at a time, one on each processor, and note every wake-up that came late by more
// than a threshold, and every hand-off to a thread of its own (woken as a renderer's worker
// threads are) that took as long to run.
// On a shared or virtual machine such stalls (the host running someone else, an idle virtual CPU
// slow to wake) hold up a frame as much as any work of the game's; a frame timed beside them can
// be judged on the time the machine let it have. The child is forked before any window or thread
// exists and ends when the watcher does (its pipe closes).
#pragma once

#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "bench/FrameCost.h"

namespace crease::bench {

class MachineStalls {
 public:
  struct Stall {
    double start = 0;  // CLOCK_MONOTONIC seconds, when the sleeper last ran
    double length = 0;
  };

  // How late a wake-up must be to count as a stall.
  static constexpr double kThreshold = 0.010;

  MachineStalls() {
    int stop[2] = {-1, -1}, report[2] = {-1, -1};
    if (pipe(stop) != 0) {
      return;
    }
    if (pipe(report) != 0) {
      close(stop[0]);
      close(stop[1]);
      return;
    }
    child_ = fork();
    if (child_ == 0) {
      close(stop[1]);
      close(report[0]);
      Watch(stop[0], report[1], kThreshold);
      _exit(0);
    }
    close(stop[0]);
    close(report[1]);
    if (child_ < 0) {
      close(stop[1]);
      close(report[0]);
      return;
    }
    stop_ = stop[1];
    report_ = report[0];
    watched_ = true;
  }

  ~MachineStalls() { Finish(); }
  MachineStalls(const MachineStalls&) = delete;
  MachineStalls& operator=(const MachineStalls&) = delete;

  // Whether the watcher ran (a failed fork leaves no stalls to see).
  bool watched() const { return watched_; }

  // Stops the watcher and returns every stall it saw, in order, none overlapping.
  const std::vector<Stall>& Finish() {
    if (child_ > 0) {
      close(stop_);
      Stall s;
      while (read(report_, &s, sizeof s) == static_cast<ssize_t>(sizeof s)) {
        stalls_.push_back(s);
      }
      close(report_);
      waitpid(child_, nullptr, 0);
      child_ = 0;
      // The two sleepers may see the same stall: overlapping ones are joined.
      std::sort(stalls_.begin(), stalls_.end(),
                [](const Stall& a, const Stall& b) { return a.start < b.start; });
      std::vector<Stall> joined;
      for (const Stall& s : stalls_) {
        if (!joined.empty() && s.start <= joined.back().start + joined.back().length) {
          Stall& j = joined.back();
          j.length = std::max(j.length, s.start + s.length - j.start);
        } else {
          joined.push_back(s);
        }
      }
      stalls_.swap(joined);
    }
    return stalls_;
  }

  // How much of [start, start + length] the machine spent in the stalls.
  static double Overlap(const std::vector<Stall>& stalls, double start, double length) {
    double held = 0;
    for (const Stall& s : stalls) {
      const double from = std::max(start, s.start), to = std::min(start + length, s.start + s.length);
      held += std::max(0.0, to - from);
    }
    return held;
  }

 private:
  // One sleeper on each processor this process may use, a millisecond at a time, so a stall of
  // any one processor (where a renderer's worker waits to run) is seen; and a hand-off to a thread
  // woken by another, as a renderer's workers are. Each late wake-up goes to `report` (a pipe:
  // writes this small never interleave). Ends when the stop pipe closes.
  static void Watch(int stop, int report, double threshold) {
    signal(SIGINT, SIG_IGN);
    std::atomic<bool> done{false};
    auto note = [report](double start, double length) {
      const Stall s{start, length};
      return write(report, &s, sizeof s) == static_cast<ssize_t>(sizeof s);
    };
    std::vector<std::thread> sleepers;
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
      for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (!CPU_ISSET(cpu, &allowed)) {
          continue;
        }
        sleepers.emplace_back([&, cpu] {
          cpu_set_t one;
          CPU_ZERO(&one);
          CPU_SET(cpu, &one);
          pthread_setaffinity_np(pthread_self(), sizeof one, &one);
          const timespec tick{0, 1'000'000};
          double last = Seconds(CLOCK_MONOTONIC);
          while (!done.load(std::memory_order_relaxed)) {
            nanosleep(&tick, nullptr);
            const double now = Seconds(CLOCK_MONOTONIC);
            if (now - last > threshold + 0.001 && !note(last, now - last)) {
              return;
            }
            last = now;
          }
        });
      }
    }
    std::mutex m;
    std::condition_variable woken;
    double signalled = 0;  // when the hand-off was made; 0 once taken
    std::thread second([&] {
      std::unique_lock lock(m);
      for (;;) {
        woken.wait(lock, [&] { return done.load() || signalled > 0; });
        if (done.load()) {
          return;
        }
        const double late = Seconds(CLOCK_MONOTONIC) - signalled;
        if (late > threshold) {
          note(signalled, late);
        }
        signalled = 0;
      }
    });
    pollfd p{stop, POLLIN, 0};
    while (poll(&p, 1, 1) == 0) {
      {
        std::lock_guard lock(m);
        if (signalled == 0) {
          signalled = Seconds(CLOCK_MONOTONIC);
        }
      }
      woken.notify_one();
    }
    {
      std::lock_guard lock(m);
      done = true;
    }
    woken.notify_one();
    second.join();
    for (std::thread& t : sleepers) {
      t.join();
    }
  }

  bool watched_ = false;
  pid_t child_ = 0;
  int stop_ = -1;
  int report_ = -1;
  std::vector<Stall> stalls_;
};

}  // namespace crease::bench
