// The random service: uniform draws over inclusive ranges, seedable, and a queue of scripted
// values that tests and the driver use to force dice. A scripted value outside the range of its
// draw is a script error: it is logged loudly, counted, and the draw falls back to chance.
#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <vector>

namespace crease {

class RandomService {
 public:
  explicit RandomService(std::uint64_t seed = 5489u) : gen_(seed) {}

  void Seed(std::uint64_t seed) { gen_.seed(seed); }
  int Range(int minInclusive, int maxInclusive);
  float Range(float minInclusive, float maxInclusive);  // not scripted
  float Value() { return Range(0.0f, 1.0f); }

  void Script(const std::vector<int>& values) {
    scripted_.insert(scripted_.end(), values.begin(), values.end());
  }
  std::size_t ScriptedLeft() const { return scripted_.size(); }
  void ClearScript() { scripted_.clear(); }
  int ScriptErrors() const { return scriptErrors_; }

 private:
  // Uniform over [0, bound), bound at least 1.
  std::uint64_t Below(std::uint64_t bound);

  std::mt19937_64 gen_;
  std::deque<int> scripted_;
  int scriptErrors_ = 0;
};

// Facade over the running engine's service, as the game's components call it.
struct Random {
  static int Range(int minInclusive, int maxInclusive);
  static float Range(float minInclusive, float maxInclusive);
};

}  // namespace crease
