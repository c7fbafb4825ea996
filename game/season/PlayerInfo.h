// A player's role. The numbers are fixed: squads hold them, and they index the role icons.
#pragma once

#include <cstdint>

namespace crease {

enum class PlayerInfo : std::int32_t { Batsmen = 0, Bowler = 1, Allrounder = 2, Keeper = 3 };

}  // namespace crease
