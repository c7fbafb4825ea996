// The gameplay scene's panel kinds, as the panel switcher and its callers name them.
#pragma once

#include <cstdint>

namespace crease {

enum class Panels : std::int32_t {
  None = 0,
  Menu = 1,
  Loading = 2,
  TossSelection = 3,
  Pointtable = 4,
  summary = 5,
  gameplay = 6,
  pause = 7,
  Won = 8,
  Loss = 9,
  seasonwon = 10,
  seasonloss = 11,
  ManagedPlayers = 12,
};

}  // namespace crease
