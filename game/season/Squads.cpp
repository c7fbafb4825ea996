/*
 * Fills the scene's squads by matching team names, then copying name and role player by player
 * into the slots a team already has. Neither list is resized.
 */
#include "game/season/Squads.h"

#include <algorithm>

#include "content/Content.h"

namespace crease {

void LoadSquads(std::vector<TeamsInfo>& teams, const PlayersData& authored) {
  for (TeamsInfo& team : teams) {
    for (const PlayersTeams& squad : authored.playerTeams) {
      if (team.TeamName != squad.TeamNames) {
        continue;
      }
      // The shortest of the three bounds the copy: with a limit of 11, 11 slots and 9 authored
      // players, entries 0 to 8 are overwritten and 9 and 10 stay.
      const std::size_t count =
          std::min({static_cast<std::size_t>(kSquadSize), team.players.size(), squad.teamPlayers.size()});
      for (std::size_t k = 0; k < count; ++k) {
        team.players[k].playerName = squad.teamPlayers[k].playerName;
        team.players[k].playerInfo = squad.teamPlayers[k].playerInfo;
      }
    }
  }
}

}  // namespace crease
