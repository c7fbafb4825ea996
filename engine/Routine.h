// Timed routines: coroutines that wait game time or one frame and go on later.
//
//   Routine RollTheDice() { ...; co_await WaitSeconds(0.05); ...; co_await NextFrame(); }
//   StartRoutine(RollTheDice());
//
// A routine runs at once up to its first wait. A wait of s seconds resumes on the first frame
// whose time is at least s later (always a later frame, even for 0). The engine owns started
// routines and stops them when their owner's object is deactivated or destroyed.
#pragma once

#include <cstdint>
#include <utility>

#include "engine/compat/Coroutine.h"

namespace crease {

class Routine {
 public:
  struct promise_type {
    std::int64_t wakeUs = 0;      // game time the routine waits for
    std::uint64_t wakeFrame = 0;  // first frame number it may resume on

    Routine get_return_object() noexcept;
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) noexcept : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  // Hands the coroutine frame to a new owner (the engine's scheduler).
  Handle Release() noexcept { return std::exchange(handle_, {}); }

 private:
  void Reset() noexcept {
    if (handle_) {
      handle_.destroy();
      handle_ = {};
    }
  }
  Handle handle_;
};

inline Routine Routine::promise_type::get_return_object() noexcept {
  return Routine{Handle::from_promise(*this)};
}

struct WaitSeconds {
  // A constructor rather than an aggregate: older compilers lack parenthesised aggregate init.
  explicit WaitSeconds(double s) noexcept : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

}  // namespace crease
