// Runs the real `crease` binary under the driver and talks to it through pipes, the way an
// outside script would. No wait is unbounded: an answer that does not come within the time-out,
// or a game that does not end once its input is closed, fails the test and the game is killed.
// A game that caught and logged an exception ("Exception in ...") fails the test too.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "common/TempDir.h"

namespace crease::testing {

class DriverProcess {
 public:
  // Generous for the sanitizer builds on a busy machine; a healthy answer takes milliseconds.
  static constexpr int kAnswerTimeoutMs = 120'000;
  static constexpr int kExitTimeoutMs = 60'000;

  explicit DriverProcess(std::vector<std::string> args) {
    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) {
      ADD_FAILURE() << "no pipes for the game";
      return;
    }
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      dup2(err[1], 2);
      for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) {
        close(fd);
      }
      std::vector<char*> argv;
      std::string binary = CREASE_BINARY;
      argv.push_back(binary.data());
      for (auto& a : args) {
        argv.push_back(a.data());
      }
      argv.push_back(nullptr);
      execv(binary.c_str(), argv.data());
      const char* why = std::strerror(errno);
      [[maybe_unused]] auto n = write(2, why, std::strlen(why));
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    signal(SIGPIPE, SIG_IGN);  // a game that died must fail the test, not end the test program
    toChild_ = in[1];
    outFd_ = out[0];
    errFd_ = err[0];
  }

  DriverProcess(const DriverProcess&) = delete;
  DriverProcess& operator=(const DriverProcess&) = delete;
  ~DriverProcess() { Finish(); }

  // For tests of the guards themselves: the game may log caught exceptions.
  void AllowCaughtExceptions() { allowCaughtExceptions_ = true; }

  // Sends one command and returns its answer line (without the newline); "" when the game died
  // or did not answer in time.
  std::string Send(const std::string& command) {
    if (toChild_ >= 0) {
      const std::string line = command + "\n";
      std::size_t sent = 0;
      while (sent < line.size()) {
        const ssize_t n = write(toChild_, line.data() + sent, line.size() - sent);
        if (n <= 0) {
          break;
        }
        sent += static_cast<std::size_t>(n);
      }
    }
    return ReadLine();
  }

  // The next line of the game's output; standard error is collected meanwhile, so a chatty game
  // cannot block on a full pipe.
  std::string ReadLine() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerTimeoutMs);
    for (;;) {
      const std::size_t end = out_.find('\n');
      if (end != std::string::npos) {
        std::string line = out_.substr(0, end);
        out_.erase(0, end + 1);
        return line;
      }
      if (outFd_ < 0) {
        std::string rest = std::move(out_);
        out_.clear();
        return rest;
      }
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) {
        ADD_FAILURE() << "the game gave no answer within " << kAnswerTimeoutMs / 1000 << " s; killed";
        Kill();
        return "";
      }
      Pump(static_cast<int>(left.count()));
    }
  }

  // Closes the game's input and waits for it; returns its exit status (-1 if killed).
  int Finish() {
    if (pid_ <= 0) {
      return exitStatus_;
    }
    if (toChild_ >= 0) {
      close(toChild_);
      toChild_ = -1;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kExitTimeoutMs);
    int status = 0;
    pid_t done = 0;
    while ((done = waitpid(pid_, &status, WNOHANG)) == 0) {
      if (std::chrono::steady_clock::now() >= deadline) {
        ADD_FAILURE() << "the game did not end within " << kExitTimeoutMs / 1000 << " s of its input closing";
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
        break;
      }
      Pump(20);
    }
    pid_ = -1;
    exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    while (outFd_ >= 0 || errFd_ >= 0) {  // the pipes' last bytes
      Pump(1000);
    }
    if (!allowCaughtExceptions_ && stderr_.find("Exception in ") != std::string::npos) {
      ADD_FAILURE() << "the game caught and logged an exception:\n" << stderr_;
    }
    return exitStatus_;
  }

  // What the game wrote to stderr; complete once Finish() has returned.
  const std::string& errorOutput() const { return stderr_; }

 private:
  // Reads what is there on either pipe, waiting at most `waitMs`; closes a pipe at its end.
  void Pump(int waitMs) {
    pollfd fds[2] = {{outFd_, POLLIN, 0}, {errFd_, POLLIN, 0}};
    if (poll(fds, 2, waitMs) <= 0) {
      if (pid_ <= 0) {  // nothing more will come from a finished game
        CloseFd(outFd_);
        CloseFd(errFd_);
      }
      return;
    }
    ReadInto(fds[0], outFd_, out_);
    ReadInto(fds[1], errFd_, stderr_);
  }
  static void ReadInto(const pollfd& p, int& fd, std::string& into) {
    if (fd < 0 || (p.revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
      return;
    }
    char buf[4096];
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n > 0) {
      into.append(buf, static_cast<std::size_t>(n));
    } else {
      CloseFd(fd);
    }
  }
  static void CloseFd(int& fd) {
    if (fd >= 0) {
      close(fd);
      fd = -1;
    }
  }
  void Kill() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
    }
    CloseFd(toChild_);
  }

  pid_t pid_ = -1;
  int toChild_ = -1;
  int outFd_ = -1;
  int errFd_ = -1;
  int exitStatus_ = -1;
  bool allowCaughtExceptions_ = false;
  std::string out_;
  std::string stderr_;
};

}  // namespace crease::testing
