// Shared by the benchmarks that run the real game as a child process: starting it with its input
// and output on pipes, talking to it a line at a time, timing it from its start, reading its memory
// from /proc, and summing up a few alternating runs. Every wait is bounded, so a benchmark never
// hangs on a child that stopped answering.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "bench/ProcessMemory.h"

namespace crease::bench {

inline double Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A child with its standard input and output on pipes and its error output discarded.
struct Child {
  pid_t pid = -1;
  int in = -1;   // we write its input
  int out = -1;  // we read its output
  int timeoutMs = 60'000;
  std::string pending;  // output read past the last line handed out

  Child() = default;
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  Child(Child&& other) noexcept { *this = std::move(other); }
  Child& operator=(Child&& other) noexcept {
    std::swap(pid, other.pid);
    std::swap(in, other.in);
    std::swap(out, other.out);
    std::swap(timeoutMs, other.timeoutMs);
    std::swap(pending, other.pending);
    return *this;
  }
  ~Child() { Finish(); }

  static Child Start(const std::vector<std::string>& argv, int timeoutMs = 60'000) {
    Child c;
    c.timeoutMs = timeoutMs;
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0) {
      return c;
    }
    if (pipe(fromChild) != 0) {
      close(toChild[0]);
      close(toChild[1]);
      return c;
    }
    std::vector<char*> args;  // made before the fork: the child only calls what is safe there
    for (const std::string& a : argv) {
      args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    c.pid = fork();
    if (c.pid == 0) {
      dup2(toChild[0], 0);
      dup2(fromChild[1], 1);
      const int devnull = open("/dev/null", O_WRONLY);
      dup2(devnull, 2);
      close(toChild[1]);
      close(fromChild[0]);
      execv(args[0], args.data());
      _exit(127);
    }
    close(toChild[0]);
    close(fromChild[1]);
    c.in = toChild[1];
    c.out = fromChild[0];
    if (c.pid < 0) {
      c.Close();
    }
    return c;
  }

  bool Send(const std::string& line) const {
    return in >= 0 && write(in, line.data(), line.size()) == static_cast<ssize_t>(line.size());
  }

  // The next line of output, or false on its end or a time-out.
  bool ReadLine(std::string& line) {
    for (;;) {
      if (const std::size_t end = pending.find('\n'); end != std::string::npos) {
        line.assign(pending, 0, end);
        pending.erase(0, end + 1);
        return true;
      }
      pollfd p{out, POLLIN, 0};
      if (out < 0 || poll(&p, 1, timeoutMs) <= 0) {
        return false;
      }
      char buffer[4096];
      const ssize_t n = read(out, buffer, sizeof buffer);
      if (n <= 0) {
        return false;
      }
      pending.append(buffer, static_cast<std::size_t>(n));
    }
  }

  // Sends one command and reads its one-line answer.
  std::string Ask(const std::string& command) {
    std::string answer;
    if (!Send(command + "\n") || !ReadLine(answer)) {
      return "err no answer to " + command;
    }
    return answer;
  }

  // Closes its input and waits for it to end (stopping it after the time-out); its exit status,
  // or -1 when it did not exit by itself.
  int Finish() {
    if (in >= 0) {
      close(in);
      in = -1;
    }
    int status = 0;
    bool waited = false;
    if (pid > 0) {
      const double until = Now() + timeoutMs / 1000.0;
      while (waitpid(pid, &status, WNOHANG) == 0) {
        if (Now() > until) {
          kill(pid, SIGKILL);
          waitpid(pid, &status, 0);
          break;
        }
        usleep(1000);
      }
      waited = true;
      pid = -1;
    }
    Close();
    return waited && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  void Close() {
    for (int* fd : {&in, &out}) {
      if (*fd >= 0) {
        close(*fd);
        *fd = -1;
      }
    }
  }

  // A line of its /proc/PID/status or smaps_rollup ("VmRSS:", "Pss:"), in MB; 0 when missing.
  double StatusMb(const char* key) const { return ProcMb("status", key); }
  double RollupMb(const char* key) const { return ProcMb("smaps_rollup", key); }

 private:
  double ProcMb(const char* file, const char* key) const {
    const std::string path = "/proc/" + std::to_string(pid) + "/" + file;
    return pid > 0 ? ReadKb(path.c_str(), key) / 1024 : 0;
  }
};

// Starts `argv`, sends `input` if any, and returns the seconds until its first output line has
// arrived; negative on failure or time-out, or when it then does not exit with status 0 once its
// input is closed (outside the time measured).
inline double TimeFirstLine(const std::vector<std::string>& argv, const char* input, int timeoutMs = 30'000) {
  const double start = Now();
  Child c = Child::Start(argv, timeoutMs);
  std::string line;
  const bool answered = c.pid > 0 && (input == nullptr || c.Send(input)) && c.ReadLine(line);
  const double seconds = Now() - start;
  return c.Finish() == 0 && answered ? seconds : -1;
}

struct Summary {
  double best = 0, median = 0;
  bool ok = false;
};

// Best and median of a few runs; not ok when any run failed (a negative time).
inline Summary Summarise(std::vector<double> runs) {
  if (runs.empty() || *std::min_element(runs.begin(), runs.end()) < 0) {
    return {};
  }
  std::sort(runs.begin(), runs.end());
  return {runs.front(), runs[runs.size() / 2], true};
}

// Driver lines that take a game started afresh from the splash to the first ball of a quick-play
// match, as a player taps through it: name, team, a won toss, PLAY.
// Readies `dataDir` for a start as a player's: `fresh`, no data folder at all (the first start
// ever); otherwise only the saved games go, and the cache made by the start before stays.
inline void ReadyDataFolder(const std::filesystem::path& dataDir, bool fresh) {
  if (fresh) {
    std::filesystem::remove_all(dataDir);
    return;
  }
  for (const char* file : {"prefs.db", "prefs.db-wal", "prefs.db-shm", "prefs.lock"}) {
    std::filesystem::remove(dataDir / file);
  }
}

inline constexpr const char* kIntoAQuickPlayMatch[] = {
    "pref-set-int GameTutorial 1",
    "step 3.2",
    "click */quick_play",
    "type */playername/playername Sam",
    "click */Playername_text",
    "click */quickbuttons_0",
    "click */Confirm_GameEdition",
    "rng 0",
    "click */HeadButton",
    "wait */Tosswon 15",
    "click */BatButton",
    "wait Canvas/Pointtable/PlayButton 30",
    "click Canvas/Pointtable/PlayButton",
    "step 0.5",
};

}  // namespace crease::bench
