// Runs the real `crease` binary under the driver and talks to it through pipes, the way an
// outside script would.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/TempDir.h"

namespace crease::testing {

class DriverProcess {
 public:
  explicit DriverProcess(std::vector<std::string> args) {
    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) {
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
    toChild_ = fdopen(in[1], "w");
    fromChild_ = fdopen(out[0], "r");
    errFd_ = err[0];
  }

  DriverProcess(const DriverProcess&) = delete;
  DriverProcess& operator=(const DriverProcess&) = delete;
  ~DriverProcess() { Finish(); }

  // Sends one command and returns its answer line (without the newline); "" when the game died.
  std::string Send(const std::string& command) {
    std::fprintf(toChild_, "%s\n", command.c_str());
    std::fflush(toChild_);
    return ReadLine();
  }

  std::string ReadLine() {
    std::string line;
    int c;
    while ((c = std::fgetc(fromChild_)) != EOF && c != '\n') {
      line += static_cast<char>(c);
    }
    return line;
  }

  // Closes the game's input and waits for it; returns its exit status (-1 if killed).
  int Finish() {
    if (pid_ <= 0) {
      return exitStatus_;
    }
    if (toChild_ != nullptr) {
      std::fclose(toChild_);
      toChild_ = nullptr;
    }
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    char buf[4096];
    ssize_t n;
    while ((n = read(errFd_, buf, sizeof buf)) > 0) {
      stderr_.append(buf, static_cast<std::size_t>(n));
    }
    close(errFd_);
    if (fromChild_ != nullptr) {
      std::fclose(fromChild_);
      fromChild_ = nullptr;
    }
    return exitStatus_;
  }

  // What the game wrote to stderr; complete once Finish() has returned.
  const std::string& errorOutput() const { return stderr_; }

 private:
  pid_t pid_ = -1;
  FILE* toChild_ = nullptr;
  FILE* fromChild_ = nullptr;
  int errFd_ = -1;
  int exitStatus_ = -1;
  std::string stderr_;
};

}  // namespace crease::testing
