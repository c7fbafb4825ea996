// The bowling scorecard's labels: row n belongs to bowler n + 1, who bowls over n + 1. The runs and
// wickets labels hold plain integers, since the career records parse them back.
#pragma once

#include <array>

#include "engine/ui/Graphic.h"

namespace crease {

constexpr int kBowlingRows = 4;

struct Bowler_Summary {
  using Column = std::array<Text*, kBowlingRows>;
  Column bowlers_name{};
  Column bowlers_overs{};
  Column bowlers_wickets{};
  Column bowlers_runs{};
};

}  // namespace crease
