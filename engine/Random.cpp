#include "engine/Random.h"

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
  std::uniform_int_distribution<int> dist(minInclusive, maxInclusive);
  return dist(gen_);
}

float RandomService::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive < minInclusive) {
    std::swap(minInclusive, maxInclusive);
  }
  std::uniform_real_distribution<float> dist(minInclusive, maxInclusive);
  return dist(gen_);
}

int Random::Range(int minInclusive, int maxInclusive) {
  return Engine::Current()->random().Range(minInclusive, maxInclusive);
}

float Random::Range(float minInclusive, float maxInclusive) {
  return Engine::Current()->random().Range(minInclusive, maxInclusive);
}

}  // namespace crease
