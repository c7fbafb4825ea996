// The gameplay scene's own squads, one entry per team of the mode (its length is the number of
// points-table rows). Filled from the authored squads at scene start; the squad manager may
// reorder a team's players for the rest of the scene.
#pragma once

#include <string>
#include <vector>

#include "game/season/PlayerInfo.h"

namespace crease {

struct Teams {
  std::string playerName;
  PlayerInfo playerInfo = PlayerInfo::Batsmen;
};

struct TeamsInfo {
  std::string TeamName;
  std::vector<Teams> players;  // eleven, in batting order; entries 7 to 10 bowl
};

}  // namespace crease
