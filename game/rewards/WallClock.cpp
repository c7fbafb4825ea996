/*
 * Supplies the current time through a replaceable clock and converts times to and from a fixed
 * 20-character UTC text. FormatIsoUtc drops fractions of a second, so only whole-second times come
 * back unchanged from ParseIsoUtc.
 */
#include "game/rewards/WallClock.h"

#include <cstdio>

namespace crease {

namespace {

using namespace std::chrono;

WallClock* gOverride = nullptr;

// Reads `count` decimal digits at `at`; false on anything else.
bool Digits(std::string_view text, std::size_t at, std::size_t count, int& out) {
  // There is no bounds check here: the caller must already know that text reaches at + count.
  out = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') {
      return false;
    }
    out = out * 10 + (c - '0');
  }
  return true;
}

}  // namespace

WallTime SystemWallClock::Now() const {
  return time_point_cast<microseconds>(system_clock::now());
}

WallClock& DefaultWallClock() {
  static SystemWallClock system;
  return gOverride != nullptr ? *gOverride : system;
}

// The clock is not owned and must outlive its use; null brings the system clock back. A caller
// that kept the address from DefaultWallClock, as Timer does in its clock member, goes on using
// the earlier one.
void SetDefaultWallClock(WallClock* clock) {
  gOverride = clock;
}

std::string FormatIsoUtc(WallTime when) {
  static const sys_seconds kFirst = sys_days{year{0} / January / 1};
  static const sys_seconds kLast = sys_days{year{9999} / December / 31} + seconds{23 * 3600 + 59 * 60 + 59};
  // floor rounds towards the past even before 1970: half a second before the epoch becomes -1, not
  // 0.
  sys_seconds s = floor<seconds>(when);
  // Holding the year within 0 to 9999 keeps it at four digits, which the fixed positions in
  // ParseIsoUtc depend on.
  s = s < kFirst ? kFirst : s > kLast ? kLast : s;
  const sys_days day = floor<days>(s);
  const year_month_day ymd{day};
  const hh_mm_ss<seconds> tod{s - day};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<int>(tod.hours().count()), static_cast<int>(tod.minutes().count()),
                static_cast<int>(tod.seconds().count()));
  return text;
}

// The length is tested first, which makes the fixed indexes here and in Digits valid for any
// input, including an empty text.
std::optional<WallTime> ParseIsoUtc(std::string_view text) {
  // YYYY-MM-DDTHH:MM:SSZ
  if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':' || text[19] != 'Z') {
    return std::nullopt;
  }
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  if (!Digits(text, 0, 4, y) || !Digits(text, 5, 2, mo) || !Digits(text, 8, 2, d) ||
      !Digits(text, 11, 2, h) || !Digits(text, 14, 2, mi) || !Digits(text, 17, 2, s)) {
    return std::nullopt;
  }
  const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  // ok() refuses dates such as 2023-02-29 or month 13. The time parts need only upper limits,
  // because Digits accepts no sign; a leap second written as 60 is refused.
  if (!ymd.ok() || h > 23 || mi > 59 || s > 59) {
    return std::nullopt;
  }
  // In seconds throughout: std::chrono::minutes may be 32 bits, too small for a date's count.
  return WallTime{sys_days{ymd} + seconds{h * 3600 + mi * 60 + s}};
}

}  // namespace crease
