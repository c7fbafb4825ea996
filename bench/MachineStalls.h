// Stalls the machine imposes on everything: a child process that only sleeps a millisecond at a
// time and notes every wake-up that came late by more than a threshold. On a shared or virtual
// machine such stalls (the host running someone else, the kernel compacting memory) hold up a
// frame as much as any work of the game's; a frame timed beside them can be judged on the time the
// machine let it have. The child is forked before any window or thread exists and ends when the
// watcher does (its pipe closes).
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "bench/FrameCost.h"

namespace crease::bench {

class MachineStalls {
 public:
  struct Stall {
    double start = 0;  // CLOCK_MONOTONIC seconds, when the sleeper last ran
    double length = 0;
  };

  explicit MachineStalls(double threshold = 0.010) {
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
      Watch(stop[0], report[1], threshold);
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

  // Stops the watcher and returns every stall it saw, in order.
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
  // Sleeps on the stop pipe a millisecond at a time; writes each late wake-up to `report`.
  static void Watch(int stop, int report, double threshold) {
    signal(SIGINT, SIG_IGN);
    pollfd p{stop, POLLIN, 0};
    double last = Seconds(CLOCK_MONOTONIC);
    for (;;) {
      const int ready = poll(&p, 1, 1);
      const double now = Seconds(CLOCK_MONOTONIC);
      if (ready != 0) {
        return;  // the watcher closed its end (or the pipe broke)
      }
      if (now - last > threshold + 0.001) {
        const Stall s{last, now - last};
        if (write(report, &s, sizeof s) != static_cast<ssize_t>(sizeof s)) {
          return;
        }
      }
      last = now;
    }
  }

  bool watched_ = false;
  pid_t child_ = 0;
  int stop_ = -1;
  int report_ = -1;
  std::vector<Stall> stalls_;
};

}  // namespace crease::bench
