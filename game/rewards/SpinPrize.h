// The spin wheel's prizes: the wedges of the wheel in order, counter-clockwise from the pointer,
// and where the wheel comes to rest.
#pragma once

#include <string>
#include <vector>

namespace crease {

struct SpinPrize {
  std::string label;  // shown on the wedge and in the chest ("100 Coins")
  int coins = 0;
  int gems = 0;
};

// The wheel as the menu shows it: eight wedges of 45 degrees.
const std::vector<SpinPrize>& WheelPrizes();

// The wedge under the pointer once the wheel has turned `turnedDegrees` clockwise from rest, with
// `count` equal wedges counted counter-clockwise from the pointer. -1 when count is not positive.
int SegmentAt(double turnedDegrees, int count);

}  // namespace crease
