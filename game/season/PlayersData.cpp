/*
 * Flattens the content's teams into squads in their given order; each role number is cast straight
 * to PlayerInfo, so the two numberings must agree.
 */
#include "game/season/PlayersData.h"

namespace crease {

PlayersData MakePlayersData(const GameContent& content) {
  PlayersData data;
  data.playerteams.reserve(content.teams.size());
  for (const TeamContent& team : content.teams) {
    PlayersTeams& entry = data.playerteams.emplace_back();
    entry.TeamNames = team.name;
    for (const PlayerContent& player : team.squad) {
      entry.teamplayer.push_back({player.name, static_cast<PlayerInfo>(player.role)});
    }
  }
  return data;
}

}  // namespace crease
