// The batting scorecard's labels, one entry per row in batting order. `batsmenname` is also the
// table the striker and non-striker are located in by name.
#pragma once

#include <array>

#include "engine/ui/Graphic.h"

namespace crease {

constexpr int kBattingRows = 11;

struct SummaryTextdata {
  using Column = std::array<Text*, kBattingRows>;
  Column balls{};
  Column runs{};
  Column four{};
  Column six{};
  Column strikerate{};  // never written
  Column batsmenname{};
};

}  // namespace crease
