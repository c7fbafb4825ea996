#include "engine/Random.h"

#include <limits>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace crease {

int RandomService::Range(int minInclusive, int maxInclusive) {
  if (maxInclusive < minInclusive) {
    std::swap(minInclusive, maxInclusive);
  }
  if (!scripted_.empty()) {
    const int v = scripted_.front();
    scripted_.pop_front();
    if (v >= minInclusive && v <= maxInclusive) {
      return v;
    }
    ++scriptErrors_;
    Log("SCRIPT ERROR: scripted random value ", v, " is outside the draw's range [", minInclusive, ", ",
        maxInclusive, "]; drawing by chance instead");
  }
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxInclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(Below(span + 1)));
}

// The standard distributions are free to draw differently in each standard library, so the same
// seed would give other dice elsewhere; these draws are ours and the same everywhere.
std::uint64_t RandomService::Below(std::uint64_t bound) {
  // Rejection keeps every value equally likely: raw draws at or past the last whole multiple of
  // the bound are thrown back.
  const std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
  const std::uint64_t limit = max - (max % bound + 1) % bound;
  for (;;) {
    const std::uint64_t raw = gen_();
    if (raw <= limit) {
      return raw % bound;
    }
  }
}

float RandomService::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive < minInclusive) {
    std::swap(minInclusive, maxInclusive);
  }
  // 24 random bits: every float step of [0, 1) equally likely.
  const float unit = static_cast<float>(gen_() >> 40) * 0x1p-24f;
  return minInclusive + unit * (maxInclusive - minInclusive);
}

int Random::Range(int minInclusive, int maxInclusive) {
  return Engine::Current()->random().Range(minInclusive, maxInclusive);
}

float Random::Range(float minInclusive, float maxInclusive) {
  return Engine::Current()->random().Range(minInclusive, maxInclusive);
}

}  // namespace crease
