// The gameplay scene's own squads, copied from the authored ones when the scene starts.
#pragma once

#include <vector>

#include "game/season/PlayersData.h"
#include "game/season/TeamsInfo.h"

namespace crease {

// Every squad of `authored` is copied into the entry of `teams` with its name; a later squad of
// the same name overwrites an earlier one, and an entry with none keeps its players.
void LoadSquads(std::vector<TeamsInfo>& teams, const PlayersData& authored);

}  // namespace crease
