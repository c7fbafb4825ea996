/*
 * Moves a value by turning elapsed time into a pass number and a fraction, easing the fraction and
 * giving it to a stored function. The setters wrap their start and end values in that function, so
 * Update and Apply need not know the value's type. Each value is computed from the total elapsed
 * time rather than from the previous value, so errors do not build up over passes.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Transform.h"

namespace crease {
namespace {

constexpr float kPi = 3.14159265358979f;
// At 2^62 there is still room to add a frame's step within 64 bits.
constexpr std::int64_t kForeverUs = std::int64_t{1} << 62;  // keeps the sums from overflowing

float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}
Vec3 Lerp(Vec3 a, Vec3 b, float t) {
  return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}

}  // namespace

float Evaluate(Ease ease, float t) {
  t = t > 0 ? std::min(t, 1.0f) : 0.0f;  // NaN reads as the start
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InOutSine:
      return 0.5f - 0.5f * std::cos(kPi * t);
    case Ease::OutBack: {
      constexpr float c1 = 1.70158f;
      // u runs from -1 to 0, so the curve starts at 1 - 2.70158 + 1.70158 = 0 and ends at exactly
      // 1.
      const float u = t - 1;
      return 1 + (c1 + 1) * u * u * u + c1 * u * u;
    }
    case Ease::Punch:
      // The sine of a rounded pi is not quite 0, so the end is returned exactly.
      return t >= 1 ? 0.0f : std::sin(kPi * t);
  }
  return t;
}

void Tween::SetFloat(float from, float to, std::function<void(float)> apply) {
  apply_ = [from, to, apply = std::move(apply)](float e) { apply(Lerp(from, to, e)); };
}

void Tween::SetVec3(Vec3 from, Vec3 to, std::function<void(Vec3)> apply) {
  apply_ = [from, to, apply = std::move(apply)](float e) { apply(Lerp(from, to, e)); };
}

void Tween::SetScale(Vec3 from, Vec3 to) {
  SetVec3(from, to, [this](Vec3 v) { transform().localScale = v; });
}

void Tween::SetLocalPosition(Vec3 from, Vec3 to) {
  SetVec3(from, to, [this](Vec3 v) { transform().localPosition = v; });
}

void Tween::Play() {
  controlled_ = true;
  playing_ = !complete_;
}

void Tween::Pause() {
  controlled_ = true;
  playing_ = false;
}

void Tween::Rewind() {
  controlled_ = true;
  playing_ = false;
  complete_ = false;
  elapsedUs_ = 0;
  Apply();
}

void Tween::Restart() {
  Rewind();
  // Must follow Rewind, which leaves the tween paused.
  playing_ = true;
}

double Tween::elapsed() const {
  return static_cast<double>(elapsedUs_) / kMicrosPerSecond;
}

void Tween::Start() {
  if (autoPlay && !controlled_) {
    playing_ = true;
  }
}

void Tween::Update() {
  if (!playing_) {
    return;
  }
  elapsedUs_ = std::min(elapsedUs_ + engine().deltaUs(), kForeverUs);
  const std::int64_t passUs = SecondsToMicros(duration);
  const std::int64_t passes = std::max(loops, 1);
  // Dividing first tests whether the product would pass the limit without overflowing.
  const std::int64_t totalUs = passUs > kForeverUs / passes ? kForeverUs : passUs * passes;
  if (loops >= 0 && elapsedUs_ >= totalUs) {
    // Cutting off the overshoot makes Apply land on the end of the last pass, not inside a further
    // one.
    elapsedUs_ = totalUs;
    complete_ = true;
    playing_ = false;
  }
  // The final value is applied before onComplete, so listeners see it in place.
  Apply();
  if (complete_) {
    onComplete.Invoke();
  }
}

void Tween::Apply() const {
  if (!apply_) {
    return;
  }
  const std::int64_t passUs = SecondsToMicros(duration);
  std::int64_t pass = 0;
  float t = 0;
  if (passUs == 0) {
    // A tween of no length jumps to the end of its last pass.
    pass = complete_ ? std::max(loops, 1) - 1 : 0;
    t = complete_ ? 1.0f : 0.0f;
  } else if (complete_) {
    // At completion the division gives the count of passes, one more than the last index. Two
    // passes of 0.5 s give 2 - 1 = 1, which under Yoyo turns t into 0 and ends at the start value.
    pass = elapsedUs_ / passUs - 1;
    t = 1;
  } else {
    pass = elapsedUs_ / passUs;
    t = static_cast<float>(static_cast<double>(elapsedUs_ % passUs) / static_cast<double>(passUs));
  }
  if (loopType == LoopType::Yoyo && pass % 2 == 1) {
    t = 1 - t;  // a return pass runs the same curve backwards
  }
  apply_(Evaluate(ease, t));
}

}  // namespace crease
