#include "game/rewards/Timer.h"

#include <algorithm>

#include <cmath>
#include <cstdio>

#include "engine/Facades.h"
#include "engine/GameObject.h"
#include "game/records/DamagedRecord.h"

namespace crease {

namespace {
using std::chrono::microseconds;
using std::chrono::seconds;
}  // namespace

void Timer::Start() {
  // A wait stored by an earlier run goes on counting: the button stays locked until it ends.
  if (PlayerPrefs::HasKey(kStartKey)) {
    timerRunning = true;
  }
  StartClaimTimer();
}

void Timer::RewardClaimed() {
  if (timerRunning) {
    return;  // a wait is already running; a second claim must not restart or shorten it
  }
  timerRunning = true;
  StartClaimTimer();
}

void Timer::StartClaimTimer() {
  if (!timerRunning) {
    return;
  }
  if (timerText != nullptr) {
    timerText->gameObject()->SetActive(true);
  }
  if (PlayerPrefs::HasKey(kStartKey)) {
    const std::string stored = PlayerPrefs::GetString(kStartKey);
    if (const auto parsed = ParseIsoUtc(stored)) {
      startTime = *parsed;
      buttonInteractable = false;
      ToggleButton();
      return;
    }
    // A start that does not read (an older locale text, a damaged store) is kept aside; the
    // wait starts again rather than ending at once.
    KeepDamagedText(kStartKey, stored, "not an ISO 8601 UTC time");
  }
  BeginWait(clock->Now());
}

void Timer::BeginWait(WallTime now) {
  // Whole seconds, so the wait in memory is the one a restart reads back.
  startTime = std::chrono::floor<seconds>(now);
  PlayerPrefs::SetString(kStartKey, FormatIsoUtc(startTime));
  buttonInteractable = false;
  ToggleButton();
}

void Timer::ToggleButton() {
  if (button != nullptr) {
    button->interactable = buttonInteractable;
  }
}

void Timer::Update() {
  if (!timerRunning) {
    return;
  }
  const WallTime now = clock->Now();
  if (now < startTime) {
    // A start ahead of the clock (the clock was set back, or the start was stored while it ran
    // ahead) counts as a start now: the wait is never longer than its own length.
    startTime = std::chrono::floor<seconds>(now);
    PlayerPrefs::SetString(kStartKey, FormatIsoUtc(startTime));
  }
  elapsed = now - startTime;
  const microseconds duration{std::llround(static_cast<double>(timerDurations) * 1e6)};
  const microseconds remaining = std::min(duration, duration - elapsed);
  UpdateTimerText(remaining);
  if (remaining <= microseconds::zero()) {
    PlayerPrefs::DeleteKey(kStartKey);
    buttonInteractable = true;
    timerRunning = false;
    if (timerText != nullptr) {
      timerText->gameObject()->SetActive(false);
    }
    ToggleButton();
  }
}

void Timer::UpdateTimerText(microseconds remaining) {
  // An ended wait reads 00:00:00 rather than a negative time; hours are counted in full, so a
  // wait lengthened past a day by a clock set back still reads right.
  const long long total =
      remaining > microseconds::zero() ? std::chrono::duration_cast<seconds>(remaining).count() : 0;
  if (timerText != nullptr) {
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
    timerText->text = text;
  }
  const int whole = total > 0x7fffffff ? 0x7fffffff : static_cast<int>(total);
  if (whole != savedSeconds_) {
    // Written when it changes, once a second, rather than in every frame's commit.
    PlayerPrefs::SetInt(kSecondsKey, whole);
    savedSeconds_ = whole;
  }
}

}  // namespace crease
