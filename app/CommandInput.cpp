#include "app/CommandInput.h"

#include <unistd.h>

#include <cerrno>
#include <deque>
#include <iostream>
#include <mutex>
#include <thread>

#include "engine/compat/Platform.h"

namespace crease {

struct StdinCommands::State {
  std::mutex mutex;
  std::deque<std::string> lines;
  std::function<void()> wake;  // cleared when the reader's owner goes
  bool ended = false;
};

StdinCommands::StdinCommands(std::function<void()> wake) : state_(std::make_shared<State>()) {
  state_->wake = std::move(wake);
  if (compat::kThreads) {
    std::thread([state = state_] { Read(state); }).detach();
  }
}

StdinCommands::~StdinCommands() {
  std::lock_guard lock(state_->mutex);
  state_->wake = nullptr;
}

bool StdinCommands::Take(std::string& line) {
  if (!compat::kThreads) {
    // No thread to read ahead (a browser build run by node): the read blocks here instead.
    if (!state_->ended && std::getline(std::cin, line)) {
      return true;
    }
    state_->ended = true;
    return false;
  }
  std::lock_guard lock(state_->mutex);
  if (state_->lines.empty()) {
    return false;
  }
  line = std::move(state_->lines.front());
  state_->lines.pop_front();
  return true;
}

bool StdinCommands::ended() {
  std::lock_guard lock(state_->mutex);
  return state_->ended && state_->lines.empty();
}

void StdinCommands::Read(const std::shared_ptr<State>& state) {
  std::string partial;
  char buf[4096];
  for (;;) {
    const ssize_t n = read(0, buf, sizeof buf);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    // The wake-up is made under the lock, so it cannot run after the owner has cleared it.
    std::lock_guard lock(state->mutex);
    if (n <= 0) {
      if (!partial.empty()) {
        state->lines.push_back(std::move(partial));
      }
      state->ended = true;
    } else {
      for (ssize_t k = 0; k < n; ++k) {
        if (buf[k] == '\n') {
          state->lines.push_back(std::move(partial));
          partial.clear();
        } else {
          partial += buf[k];
        }
      }
    }
    if (state->wake) {
      state->wake();
    }
    if (n <= 0) {
      return;
    }
  }
}

}  // namespace crease
