// The device's date and time, which the reward wait is measured in. The engine's own time is
// game time and never reads a clock; the few things that must follow the calendar read it through
// this interface, so tests (and the driver) can set the date by hand.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace crease {

using WallTime = std::chrono::sys_time<std::chrono::microseconds>;

class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual WallTime Now() const = 0;
};

class SystemWallClock : public WallClock {
 public:
  WallTime Now() const override;
};

// A clock that stands where it is told; tests move it by hand.
class FakeWallClock : public WallClock {
 public:
  explicit FakeWallClock(WallTime start = {}) : now_(start) {}
  WallTime Now() const override { return now_; }
  void Set(WallTime when) { now_ = when; }
  void Advance(std::chrono::microseconds by) { now_ += by; }

 private:
  WallTime now_;
};

// The clock that new components read: the system clock unless one was set (nullptr restores it).
WallClock& DefaultWallClock();
void SetDefaultWallClock(WallClock* clock);

// "2026-12-23T12:00:00Z": UTC to the whole second, the same text in every locale. Times outside
// the years 0000 to 9999 are held to them.
std::string FormatIsoUtc(WallTime when);
// Reads exactly that form back; anything else (another layout, a locale's text, a date that does
// not exist) gives nothing.
std::optional<WallTime> ParseIsoUtc(std::string_view text);

}  // namespace crease
