// The bowling scorecard's labels: row n belongs to bowler n + 1, who bowls over n + 1 and every
// fifth over after it. The runs and wickets labels hold plain integers, since the career records
// parse them back.
#pragma once

#include <array>
#include <cstddef>

#include "engine/ui/Graphic.h"

namespace crease {

constexpr int kBowlingRows = 5;           // five bowlers share up to twenty overs, four apiece
constexpr std::size_t kSquadBowlers = 4;  // the squad's own bowlers come first; then a part-timer

struct Bowler_Summary {
  using Column = std::array<Text*, kBowlingRows>;
  Column bowlers_name{};
  Column bowlers_overs{};
  Column bowlers_wickets{};
  Column bowlers_runs{};
};

}  // namespace crease
