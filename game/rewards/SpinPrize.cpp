/*
 * Defines the wheel's fixed prize table and turns a rotation angle into a wedge index.
 */
#include "game/rewards/SpinPrize.h"

#include <cmath>

namespace crease {

const std::vector<SpinPrize>& WheelPrizes() {
  // Every wedge pays something; the big prizes sit apart from each other.
  static const std::vector<SpinPrize> prizes = {
      {"50 Coins", 50, 0}, {"1 Gem", 0, 1},  {"100 Coins", 100, 0}, {"250 Coins", 250, 0},
      {"75 Coins", 75, 0}, {"3 Gems", 0, 3}, {"150 Coins", 150, 0}, {"500 Coins", 500, 0},
  };
  return prizes;
}

int SegmentAt(double turnedDegrees, int count) {
  if (count <= 0 || !std::isfinite(turnedDegrees)) {
    // A NaN or infinite angle gives wedge 0, since it cannot be reduced to a turn.
    return count <= 0 ? -1 : 0;
  }
  double turned = std::fmod(turnedDegrees, 360.0);
  // fmod keeps the sign, so -45 becomes 315, which with 8 wedges is 315 * 8 / 360 = 7.
  if (turned < 0) {
    turned += 360.0;
  }
  const int segment = static_cast<int>(std::floor(turned * count / 360.0));
  // A tiny negative angle plus 360 can round to exactly 360, which would give 8 of 8 wedges; it is
  // held at 7.
  return segment >= count ? count - 1 : segment;
}

}  // namespace crease
